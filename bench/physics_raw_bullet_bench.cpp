// The physics benchmark scene done in plain Bullet, as the yardstick for our engine's loop.
// Boxes drop on a ground in a grid while kinematic agents walk towards a moving point and
// each casts one ray per frame; one 1/60 s step per frame. Prints ms per frame for each N.
// Frames per run: IRONFOLD_BENCH_FRAMES (default 3000). Times are the thread's CPU time.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace raw_bullet {

// Runs a box-drop scene directly on Bullet and returns its cost per frame, with ray hits and mean
// box height as a check that two runs simulated comparable scenes. SceneLayout computes every
// position from an index or a frame number and holds no changing state, so another implementation
// can reproduce the same scene. RunRawBullet builds the world, times only the frame loop, then
// gathers the results. Defining IRONFOLD_RAW_BULLET_LOOP_ONLY before including this leaves out the
// benchmark registration and keeps the loop.
struct RunResult {
  double msPerFrame = 0.0;
  long rayHits = 0;
  double meanBoxHeight = 0.0;
};

// This thread's CPU time: the machine is shared, and wall time swings with other work.
inline double CpuMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

inline int BenchFrames() {
  const char* v = std::getenv("IRONFOLD_BENCH_FRAMES");
  int frames = v != nullptr ? std::atoi(v) : 3000;
  // atoi gives 0 for text that is not a number, so such values, zero and negatives all fall back
  // to 3000. Callers divide by the result, so it must stay positive.
  return frames > 0 ? frames : 3000;
}

// The scene's numbers, shared with the engine version.
struct SceneLayout {
  // For n = 100 this gives 100 boxes, 25 agents and a grid side of 10. The side is rounded up so
  // that the grid holds every box when n is not a square.
  explicit SceneLayout(int n) : boxes(n), agents(n / 4), side(static_cast<int>(std::ceil(std::sqrt(n)))) {}
  int boxes;
  int agents;
  int side;
  float Ring() const { return static_cast<float>(side) + 8.0f; }
  btVector3 BoxPosition(int i) const {
    const float half = (static_cast<float>(side) - 1.0f) / 2.0f;
    // Columns come from the remainder and rows from the quotient, 2 units apart and centred on the
    // origin. With side 10, box 0 is at (-9, 3, -9) and box 99 at (9, 3, 9).
    return btVector3((static_cast<float>(i % side) - half) * 2.0f, 3.0f, (static_cast<float>(i / side) - half) * 2.0f);
  }
  float BoxYaw(int i) const { return 0.7f * static_cast<float>(i); }
  static constexpr float kBoxPitch = 0.3f;
  // Divides by the agent count, so it is meant for indices below agents, which also rules out a
  // count of zero.
  float AgentAngle(int i) const { return 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(agents); }
  btVector3 AgentStart(int i) const {
    const double f = 0.618034 * i;
    // The fractional part scatters the starts between 0.3 and 1.0 of the ring radius, so agents do
    // not all arrive together. For n = 100 the ring is 18 and agent 1 starts about 13.2 from the
    // centre.
    const float r = Ring() * (0.3f + 0.7f * static_cast<float>(f - std::floor(f)));
    return btVector3(r * std::cos(AgentAngle(i)), 0.9f, r * std::sin(AgentAngle(i)));
  }
  btVector3 Target(int frame) const {
    const float s = static_cast<float>(side) / 2.0f;
    const float t = static_cast<float>(frame) / 60.0f;
    // Dividing the time by the radius keeps the point at 1 unit per second for any scene size.
    // With side 10 the radius is 5 and a lap takes about 31.4 s.
    return btVector3(s * std::cos(t / s), 0.5f, s * std::sin(t / s));
  }
  // One frame of agent motion in the ground plane (y kept).
  btVector3 StepAgent(int i, const btVector3& at, const btVector3& target) const {
    btVector3 d(target.x() - at.x(), 0.0f, target.z() - at.z());
    const float distance = d.length();
    // An agent that gets within 2 units goes back to the ring at its own angle, so the walking
    // never ends. The early return also keeps the division below away from zero.
    if (distance < 2.0f) return btVector3(Ring() * std::cos(AgentAngle(i)), at.y(), Ring() * std::sin(AgentAngle(i)));
    // Moves 0.05 units per frame, or 3 per second, which is faster than the target, so agents do
    // catch up.
    return at + d * (3.0f / 60.0f / distance);
  }
};

struct NotSelf final : btCollisionWorld::ClosestRayResultCallback {
  NotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self(self) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
  }
  // Replaces Bullet's group and mask test, so rays can hit other agents even though those are
  // added with mask 0. Only the caster is skipped, since its ray starts inside its own box.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self; }
  const btCollisionObject* self;
};

inline RunResult RunRawBullet(int n, int frames) {
  const SceneLayout layout(n);
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0.0f, -9.8f, 0.0f));

  const float groundHalf = static_cast<float>(layout.side) + 60.0f;
  btBoxShape groundShape(btVector3(groundHalf, 0.5f, groundHalf));
  // Bullet takes half extents, so this is a cube of side 1.
  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btBoxShape agentShape(btVector3(0.4f, 0.9f, 0.4f));
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  {
    // Zero mass makes the body static. Its centre is half a unit down, which puts the top face at
    // y = 0.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &groundShape);
    info.m_startWorldTransform.setOrigin(btVector3(0.0f, -0.5f, 0.0f));
    info.m_friction = 1.0f;
    info.m_linearDamping = info.m_angularDamping = 0.1f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    // The last two arguments are group and mask, and a pair collides only if each side's mask
    // accepts the other's group. Ground accepts boxes; boxes accept ground and each other.
    world.addRigidBody(bodies.back().get(), 1, 2);
  }
  btVector3 inertia;
  boxShape.calculateLocalInertia(1.0f, inertia);
  std::vector<btRigidBody*> boxes;
  for (int i = 0; i < layout.boxes; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
    // The right-hand factor applies first: each box is pitched, then turned by its own yaw.
    const btQuaternion rot = btQuaternion(btVector3(0, 1, 0), layout.BoxYaw(i)) *
                             btQuaternion(btVector3(1, 0, 0), SceneLayout::kBoxPitch);
    info.m_startWorldTransform = btTransform(rot, layout.BoxPosition(i));
    info.m_friction = 1.0f;
    info.m_linearDamping = info.m_angularDamping = 0.1f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    // Keeps resting boxes from falling asleep, which would make later frames cheaper than early
    // ones.
    bodies.back()->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bodies.back().get(), 2, 1 | 2);
    boxes.push_back(bodies.back().get());
  }
  std::vector<btRigidBody*> agents;
  for (int i = 0; i < layout.agents; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &agentShape);
    info.m_startWorldTransform.setOrigin(layout.AgentStart(i));
    info.m_friction = 1.0f;
    info.m_linearDamping = info.m_angularDamping = 0.1f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* agent = bodies.back().get();
    agent->setCollisionFlags(agent->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    agent->setActivationState(DISABLE_DEACTIVATION);
    // Mask 0 means agents touch nothing; they add only movement and rays.
    world.addRigidBody(agent, 4, 0);
    agents.push_back(agent);
  }

  RunResult result;
  const double start = CpuMilliseconds();
  for (int f = 0; f < frames; ++f) {
    const btVector3 target = layout.Target(f);
    for (int i = 0; i < layout.agents; ++i) {
      btRigidBody* agent = agents[static_cast<std::size_t>(i)];
      btTransform pose = agent->getWorldTransform();
      pose.setOrigin(layout.StepAgent(i, pose.getOrigin(), target));
      agent->setWorldTransform(pose);
      // Cast from the position just set, at the target's height, so the ray runs level.
      const btVector3 from(pose.getOrigin().x(), 0.5f, pose.getOrigin().z());
      NotSelf ray(from, target, agent);
      world.rayTest(from, target, ray);
      if (ray.hasHit()) ++result.rayHits;
    }
    // The time step equals the fixed step and one substep is allowed, so each call advances the
    // world by one step.
    world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
  }
  const double end = CpuMilliseconds();
  result.msPerFrame = (end - start) / frames;
  for (btRigidBody* b : boxes) result.meanBoxHeight += b->getWorldTransform().getOrigin().y();
  result.meanBoxHeight /= layout.boxes > 0 ? layout.boxes : 1;
  // The bodies vector is declared after the world and so is destroyed first; taking the bodies out
  // here keeps the world from holding dangling pointers.
  for (auto& b : bodies) world.removeRigidBody(b.get());
  return result;
}

}  // namespace raw_bullet

#ifndef IRONFOLD_RAW_BULLET_LOOP_ONLY
namespace {

void BM_RawBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int frames = raw_bullet::BenchFrames();
  raw_bullet::RunResult r;
  for (auto _ : state) r = raw_bullet::RunRawBullet(n, frames);
  state.counters["ms_per_frame"] = r.msPerFrame;
  state.counters["ray_hits"] = static_cast<double>(r.rayHits);
  state.counters["mean_box_height"] = r.meanBoxHeight;
  std::printf("raw Bullet  N=%5d  %8.3f ms/frame  hits %ld  mean box height %.3f  (%d frames)\n", n, r.msPerFrame,
              r.rayHits, r.meanBoxHeight, frames);
}
// One iteration is enough, since a single run already averages over all its frames.
BENCHMARK(BM_RawBullet)->Arg(100)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
#endif

// The physics benchmark scene built from our components in a runtime, next to the same
// work in plain Bullet (physics_raw_bullet_bench.cpp) measured in the same run. Prints ms per
// frame for each N and the ratio to raw Bullet. Frames per run: IRONFOLD_BENCH_FRAMES
// (default 3000); rounds per N: IRONFOLD_BENCH_ROUNDS (default 1, the best round counts).
// BM_StaticCity: many static boxes and a few dynamic ones, with and without sleeping.
#define IRONFOLD_RAW_BULLET_LOOP_ONLY
#include "bench/physics_raw_bullet_bench.cpp"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/systems/StandardSystems.h"

namespace {

using namespace engine;

constexpr int kGroundLayer = 10;
constexpr int kBoxLayer = 11;
constexpr int kAgentLayer = 12;
constexpr double kStep = 1.0 / 60.0;

struct Shared {
  const raw_bullet::SceneLayout* layout = nullptr;
  int frame = 0;
  long hits = 0;
};
Shared shared;

Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// Walks towards the moving point and casts one ray at it, before the step.
class BenchAgent final : public Component {
 public:
  explicit BenchAgent(int index) : index_(index) {}
  void OnPhysicsStep() override {
    Transform& t = GetTransform();
    const Vector3 at = t.Position();
    const btVector3 target = shared.layout->Target(shared.frame);
    const Vector3 next = FromBt(shared.layout->StepAgent(index_, btVector3(at.x, at.y, at.z), target));
    t.SetPosition(next);
    const Vector3 from(next.x, 0.5f, next.z);
    const Vector3 to = FromBt(target);
    if (Physics::Raycast(from, to - from, glm::length(to - from), LayerMasks::kEverything)) ++shared.hits;
  }

 private:
  int index_;
};

void BuildScene(Scene& s, const raw_bullet::SceneLayout& layout) {
  // Bullet damping 0.1 per second, as our drag (which shrinks velocity by 1 / (1 + drag dt)).
  const float drag = static_cast<float>((std::pow(0.9, -kStep) - 1.0) / kStep);
  const float groundHalf = static_cast<float>(layout.side) + 60.0f;
  SceneObject& ground = s.CreateObject("ground");
  ground.SetLayer(kGroundLayer);
  ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
  auto& groundBox = ground.AddComponent<BoxCollider>();
  groundBox.SetSize(Vector3(groundHalf * 2, 1, groundHalf * 2));
  groundBox.SetFriction(1.0f);

  for (int i = 0; i < layout.boxes; ++i) {
    SceneObject& o = s.CreateObject("box");
    o.SetLayer(kBoxLayer);
    o.GetTransform().SetPositionAndRotation(
        FromBt(layout.BoxPosition(i)),
        glm::angleAxis(layout.BoxYaw(i), kUp) * glm::angleAxis(raw_bullet::SceneLayout::kBoxPitch, kRight));
    o.AddComponent<BoxCollider>().SetFriction(1.0f);
    auto& body = o.AddComponent<Rigidbody>();
    body.SetDrag(drag);
    body.SetAngularDrag(drag);
    body.SetCanSleep(false);
  }
  for (int i = 0; i < layout.agents; ++i) {
    SceneObject& o = s.CreateObject("agent");
    o.SetLayer(kAgentLayer);
    o.GetTransform().SetPosition(FromBt(layout.AgentStart(i)));
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(Vector3(0.8f, 1.8f, 0.8f));
    box.SetFriction(1.0f);
    auto& body = o.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetCanSleep(false);
    o.AddComponent<BenchAgent>(i);
  }
}

raw_bullet::RunResult RunEngine(int n, int frames) {
  const raw_bullet::SceneLayout layout(n);
  Layers::Reset();
  for (int layer = 0; layer < Layers::kCount; ++layer) Layers::SetCollision(kAgentLayer, layer, false);
  Layers::SetCollision(kGroundLayer, kGroundLayer, false);

  Runtime runtime(std::make_unique<VirtualClock>(kStep));
  kits::RegisterStandardSystems(runtime);
  runtime.MutableTime().fixedStep = kStep;
  PhysicsWorld::Current().SetGravity(Vector3(0, -9.8f, 0));
  runtime.Scenes().Register(0, "physics bench", [&](Scene& s) { BuildScene(s, layout); });
  runtime.Start(0);
  shared = Shared{&layout, 0, 0};

  raw_bullet::RunResult result;
  const double start = raw_bullet::CpuMilliseconds();
  for (int f = 0; f < frames; ++f) {
    shared.frame = f;
    runtime.RunFrame();
  }
  const double end = raw_bullet::CpuMilliseconds();
  result.msPerFrame = (end - start) / frames;
  result.rayHits = shared.hits;
  int boxes = 0;
  runtime.Scenes().Active().Visit(false, [&](const SceneObject& o) {
    if (o.Name() == "box") {
      result.meanBoxHeight += o.GetTransform().Position().y;
      ++boxes;
    }
    return true;
  });
  result.meanBoxHeight /= boxes > 0 ? boxes : 1;
  Layers::Reset();
  return result;
}

int Rounds() {
  const char* v = std::getenv("IRONFOLD_BENCH_ROUNDS");
  int rounds = v != nullptr ? std::atoi(v) : 1;
  return std::clamp(rounds, 1, 10);
}

// Alternates raw Bullet and the engine so both see the same machine state.
void BM_EngineVersusRawBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int frames = raw_bullet::BenchFrames();
  raw_bullet::RunResult raw, ours;
  raw.msPerFrame = ours.msPerFrame = 1e30;
  for (auto _ : state) {
    for (int round = 0; round < Rounds(); ++round) {
      raw_bullet::RunResult r = raw_bullet::RunRawBullet(n, frames);
      if (r.msPerFrame < raw.msPerFrame) raw = r;
      raw_bullet::RunResult e = RunEngine(n, frames);
      if (e.msPerFrame < ours.msPerFrame) ours = e;
    }
  }
  const double ratio = ours.msPerFrame / raw.msPerFrame;
  state.counters["engine_ms_per_frame"] = ours.msPerFrame;
  state.counters["raw_ms_per_frame"] = raw.msPerFrame;
  state.counters["ratio"] = ratio;
  std::printf(
      "N=%5d  engine %8.3f ms/frame  raw Bullet %8.3f ms/frame  ratio %.3f  | hits %ld vs %ld, mean box height %.3f vs "
      "%.3f (%d frames)\n",
      n, ours.msPerFrame, raw.msPerFrame, ratio, ours.rayHits, raw.rayHits, ours.meanBoxHeight, raw.meanBoxHeight,
      frames);
}
// The engine alone, for profiling.
void BM_Engine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int frames = raw_bullet::BenchFrames();
  raw_bullet::RunResult r;
  for (auto _ : state) r = RunEngine(n, frames);
  state.counters["ms_per_frame"] = r.msPerFrame;
  std::printf("engine      N=%5d  %8.3f ms/frame  hits %ld  mean box height %.3f  (%d frames)\n", n, r.msPerFrame,
              r.rayHits, r.meanBoxHeight, frames);
}
// A city's worth of static boxes (buildings and props) with a few dynamic boxes dropped in
// the streets between them: the step should cost what moves, not what stands still. Times
// the physics step only, one per frame.
struct CityResult {
  double msPerFrame = 0.0;
  int asleep = 0;
};

CityResult RunStaticCity(int statics, int dynamics, bool sleep, int frames) {
  const int side = static_cast<int>(std::ceil(std::sqrt(statics)));
  constexpr float kCell = 6.0f;
  Layers::Reset();
  Runtime runtime(std::make_unique<VirtualClock>(kStep));
  kits::RegisterStandardSystems(runtime);
  runtime.MutableTime().fixedStep = kStep;
  std::vector<Rigidbody*> bodies;
  runtime.Scenes().Register(0, "static city", [&](Scene& s) {
    const float half = side * kCell * 0.5f + 10.0f;
    SceneObject& ground = s.CreateObject("ground");
    ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vector3(half * 2, 1, half * 2));
    const auto cell = [&](int i) {
      return Vector3((static_cast<float>(i % side) - side * 0.5f) * kCell, 0.0f,
                     (static_cast<float>(i / side) - side * 0.5f) * kCell);
    };
    for (int i = 0; i < statics; ++i) {
      const float height = 2.0f + static_cast<float>((i * 7919) % 9);
      SceneObject& o = s.CreateObject("building");
      o.GetTransform().SetPosition(cell(i) + Vector3(0, height * 0.5f, 0));
      o.AddComponent<BoxCollider>().SetSize(Vector3(3.0f, height, 3.0f));
    }
    for (int i = 0; i < dynamics; ++i) {
      SceneObject& o = s.CreateObject("crate");
      // In the street beside a building, spread over the city.
      o.GetTransform().SetPositionAndRotation(cell((i * 104729) % statics) + Vector3(kCell * 0.5f, 2.0f, 0.0f),
                                              glm::angleAxis(0.7f * static_cast<float>(i), kUp));
      o.AddComponent<BoxCollider>();
      auto& body = o.AddComponent<Rigidbody>();
      body.SetCanSleep(sleep);
      bodies.push_back(&body);
    }
  });
  runtime.Start(0);
  runtime.RunFrames(1);  // the scene goes live, its colliders register
  // The world steps alone: the rest of the frame is other systems' business.
  PhysicsWorld& world = PhysicsWorld::Current();
  const double start = raw_bullet::CpuMilliseconds();
  for (int f = 0; f < frames; ++f) world.OnWorldStep(kStep);
  CityResult r;
  r.msPerFrame = (raw_bullet::CpuMilliseconds() - start) / frames;
  for (const Rigidbody* b : bodies) r.asleep += b->IsSleeping() ? 1 : 0;
  return r;
}

void BM_StaticCity(benchmark::State& state) {
  const int statics = static_cast<int>(state.range(0));
  const int dynamics = static_cast<int>(state.range(1));
  const bool sleep = state.range(2) != 0;
  const int frames = raw_bullet::BenchFrames();
  CityResult r;
  for (auto _ : state) r = RunStaticCity(statics, dynamics, sleep, frames);
  state.counters["ms_per_frame"] = r.msPerFrame;
  std::printf("static-city statics=%d dynamic=%d sleep=%s  %8.4f ms/step  asleep at end %d/%d  (%d frames)\n",
              statics, dynamics, sleep ? "on " : "off", r.msPerFrame, r.asleep, dynamics, frames);
}
BENCHMARK(BM_StaticCity)
    ->Args({4000, 16, 1})
    ->Args({4000, 16, 0})
    ->Args({16000, 16, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Engine)->Arg(100)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EngineVersusRawBullet)->Arg(100)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Checks that re-centring the scene on a far-away focus moves the registered objects by one common
 * vector, so that what is seen from the focus stays as it was. The usual path is to place
 * registered objects round a distant player, note their offsets, call ShiftScene by hand and
 * compare the offsets again. Where the manager is switched on, a stepped frame lets it decide by
 * itself whether to shift. Destroyed, deactivated or disabled objects must stay behind, and
 * bodies, particles, trails, cloth, agents and shots must not take the jump for real motion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/floating_origin/FloatingOriginManager.h"
#include "game/vehicle_combat/floating_origin/FloatingOriginObject.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Detonator.h"
#include "game/vehicle_combat/projectiles/Projectile.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::SceneObject;
using engine::Vector3;
using tarsk::floating_origin_system::FloatingOriginManager;
using tarsk::floating_origin_system::FloatingOriginObject;

namespace {

// A player far out in a level, and a manager that follows it; shifts are made by hand unless a
// test switches the manager on.
struct FarLevel {
  kit_arena::Arena arena;
  FloatingOriginManager* manager = nullptr;
  SceneObject* player = nullptr;
  Vector3 far{10000.0f, 2.0f, 3000.0f};

  // The manager is switched off before the player exists, so frames stepped by a test cannot move
  // the scene until the test asks for it. The player is registered too and therefore counts as one
  // entry in the manager's list.
  FarLevel() {
    SceneObject& m = arena.Object("FloatingOrigin", Vector3(0.0f));
    manager = &m.AddComponent<FloatingOriginManager>();
    manager->activated = false;
    player = &Registered("player", far);
    manager->focusedTransform = player;
  }

  // An object made through arena.Object alone has no FloatingOriginObject and is left where it is
  // by a shift; tests use that for things that must stay put.
  SceneObject& Registered(const std::string& name, const Vector3& at) {
    SceneObject& o = arena.Object(name, at);
    o.AddComponent<FloatingOriginObject>();
    return o;
  }

  // Gravity is off so that the velocity given here stays the only motion, and two bodies given the
  // same velocity keep a constant offset from each other.
  engine::Rigidbody& Body(SceneObject& o, const Vector3& velocity) {
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f));
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return body;
  }

  // A shift subtracts the same vector from both positions, so this difference must come out the
  // same before and after it, whatever the size of the jump.
  Vector3 FromPlayer(const SceneObject& o) const {
    return o.GetTransform().Position() - player->GetTransform().Position();
  }
};

// The tolerance applies to each axis by itself, so the whole distance may be off by a little more
// than the tolerance.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace

TEST(FloatingOrigin, AShiftTenKilometresOutKeepsBodiesParticlesAndTrailsAroundThePlayer) {
  FarLevel level;
  // Player and crate share this velocity, so their offset can be compared again after they have
  // flown on for a while.
  const Vector3 cruise(40.0f, 0.0f, 0.0f);
  level.Body(*level.player, cruise);
  SceneObject& crate = level.Registered("crate", level.far + Vector3(4, 0, 1));
  level.Body(crate, cruise);
  SceneObject& lift = level.Registered("lift", level.far + Vector3(-6, 0, 0));
  level.Body(lift, Vector3(0.0f)).SetKinematic(true);
  SceneObject& wall = level.Registered("wall", level.far + Vector3(0, 0, 30));
  wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(200, 20, 1));
  SceneObject& sparks = level.Registered("sparks", level.far + Vector3(-3, 1, 0));
  auto& emitter = sparks.AddComponent<engine::ParticleSystem>();
  emitter.playOnActivation = false;
  // With emission off, the explicit Emit is the only source of particles, which makes the count of
  // 12 checked below exact.
  emitter.emissionEnabled = false;
  emitter.Emit(12);
  emitter.Simulate(0.2f);  // spread out, and paused from here on
  SceneObject& contrail = level.Registered("contrail", level.far + Vector3(0, 3, -2));
  auto& trail = contrail.AddComponent<engine::TrailRenderer>();
  trail.SetPositions({level.far + Vector3(-9, 3, -2), level.far + Vector3(-6, 3, -2), level.far + Vector3(-3, 3, -2)});
  SceneObject& chute = level.Registered("chute", level.far + Vector3(0, 8, 0));
  auto& canopy = chute.AddComponent<engine::Cloth>();
  engine::Physics::SyncTransforms();
  level.arena.ctx.StepFrames(2);

  // The order matters: before[i] belongs to objects[i], and before[0] is used again at the end for
  // the crate. The chute is left out because its sheet is compared point by point instead.
  const std::vector<SceneObject*> objects{&crate, &lift, &wall, &sparks, &contrail};
  std::vector<Vector3> before;
  for (SceneObject* o : objects) before.push_back(level.FromPlayer(*o));
  // Particles, trail points and cloth points are held in world space, so they are stored here
  // relative to the player. Once the player is at the origin, a correctly shifted point has
  // exactly this offset as its new world position, which is why the checks below compare raw
  // positions with it.
  const Vector3 playerAt = level.player->GetTransform().Position();
  std::vector<Vector3> particles, points;
  for (const engine::Particle& p : emitter.Particles()) particles.push_back(p.position - playerAt);
  for (const Vector3& p : trail.GetPositions()) points.push_back(p - playerAt);
  std::vector<Vector3> sheet;
  for (const Vector3& p : canopy.Particles()) sheet.push_back(p - playerAt);
  // Without this check an empty emitter would let the particle loop below pass without testing
  // anything.
  ASSERT_EQ(particles.size(), 12u);

  level.manager->ShiftScene();

  ExpectNear(level.player->GetTransform().Position(), Vector3(0.0f), 1e-4f, "the player lands on the origin");
  // Near 10000 neighbouring float values lie about 0.001 apart, so offsets measured out there are
  // already rounded; 2e-3 leaves room for about two such steps.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ExpectNear(level.FromPlayer(*objects[i]), before[i], 2e-3f, objects[i]->Name().c_str());
  }
  ASSERT_EQ(emitter.Particles().size(), particles.size());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    ExpectNear(emitter.Particles()[i].position, particles[i], 2e-3f, "particle");
  }
  ASSERT_EQ(trail.PositionCount(), points.size()) << "a trail of n points keeps n points";
  for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(trail.GetPositions()[i], points[i], 2e-3f, "trail point");
  for (std::size_t i = 0; i < sheet.size(); ++i) ExpectNear(canopy.Particles()[i], sheet[i], 2e-3f, "cloth");

  // The physics took the jump as a jump: the wall is at its new place for a ray at once, the
  // kinematic lift is not given the jump as its speed, and the bodies fly on together.
  engine::RaycastHit hit;
  // The crate sits 1 ahead of the player and the wall 30 ahead, so the ray has to cross about 29
  // of its 100. No frame is stepped between the shift and this ray.
  ASSERT_TRUE(engine::Physics::Raycast(crate.GetTransform().Position(), engine::kForward, hit, 100.0f));
  EXPECT_EQ(&hit.collider->Owner(), &wall);
  level.arena.ctx.StepFrames(1);
  ExpectNear(lift.GetComponent<engine::Rigidbody>()->Velocity(), Vector3(0.0f), 1e-3f, "lift's velocity");
  level.arena.ctx.Simulate(0.5);
  // In half a second at 40 both bodies cover 20, yet the offset between them must still be the one
  // noted before the shift.
  ExpectNear(level.FromPlayer(crate) - before[0], Vector3(0.0f), 2e-3f, "crate half a second on");
  ExpectNear(level.player->GetComponent<engine::Rigidbody>()->Velocity(), cruise, 1e-3f, "player's velocity");
  // The sheet may swing and sag while time runs, so the bound is loose. Points left behind by the
  // shift would be about 10440 away, far outside it.
  for (const Vector3& p : canopy.Particles()) {
    EXPECT_LT(glm::length(p - chute.GetTransform().Position()), 5.0f) << "the sheet was not dragged by the jump";
  }
  EXPECT_TRUE(level.arena.ctx.Errors().empty());
}

TEST(FloatingOrigin, ADestroyedObjectIsNeverShifted) {
  FarLevel level;
  SceneObject& wreck = level.Registered("wreck", level.far + Vector3(5, 0, 0));
  SceneObject& victim = level.Registered("victim", level.far + Vector3(-5, 0, 0));
  SceneObject& bystander = level.Registered("bystander", level.far + Vector3(0, 0, 5));
  level.arena.ctx.StepFrames(1);
  // One is destroyed before the shift in the same frame; the other by a listener in the middle
  // of the shift, after the list was taken.
  engine::Destroy(&wreck);
  // The player's own pre-shift event serves as the hook, because it is raised while ShiftScene is
  // already at work.
  level.player->GetComponent<FloatingOriginObject>()->onPreOriginShift.Subscribe(
      [&] { engine::Destroy(&victim); });

  level.manager->ShiftScene();

  // Both objects are read after Destroy but before the next frame is stepped, while they can still
  // be asked for their position. The comparison is exact because neither may have been moved at
  // all.
  EXPECT_EQ(wreck.GetTransform().Position(), level.far + Vector3(5, 0, 0));
  EXPECT_EQ(victim.GetTransform().Position(), level.far + Vector3(-5, 0, 0));
  ExpectNear(level.FromPlayer(bystander), Vector3(0, 0, 5), 1e-3f, "the others shift");
  level.arena.ctx.StepFrames(1);
  // The two that remain are the player and the bystander.
  EXPECT_EQ(level.manager->floatingOriginObjects.size(), 2u) << "the destroyed ones leave the list";
}

TEST(FloatingOrigin, TheFocusShiftsOnlyWhenBeyondTheMaximumDistance) {
  struct Case {
    Vector3 focus;
    bool shifts;
  };
  // The limit is 1000 and is exclusive: exactly 1000 stays, in either direction, and 1000.5
  // shifts. The last case has 800 on two axes, each under the limit, but a length of about 1131,
  // so the straight distance decides and not the single axes.
  for (const Case& c : {Case{{1000, 0, 0}, false}, Case{{0, 0, -1000}, false}, Case{{1000.5f, 0, 0}, true},
                        Case{{800, 0, 800}, true}}) {
    FarLevel level;
    level.player->GetTransform().SetPosition(c.focus);
    level.manager->activated = true;
    level.arena.ctx.StepFrames(1);
    // A shift puts the focus at the origin, and no case starts there, so any change of position
    // means that a shift took place.
    const bool shifted = level.player->GetTransform().Position() != c.focus;
    EXPECT_EQ(shifted, c.shifts) << c.focus.x << " " << c.focus.z;
  }
}

TEST(FloatingOrigin, ShiftsAddUpSoTheFocusKnowsWhereItReallyIs) {
  FarLevel level;
  SceneObject& parked = level.Registered("parked", Vector3(0.0f));
  parked.GetComponent<FloatingOriginObject>()->SetActivation(false);
  level.manager->ShiftScene();
  level.player->GetTransform().SetPosition(Vector3(-2500, 0, 1500));
  level.manager->ShiftScene();
  // The first shift takes away (10000, 2, 3000) and the second (-2500, 0, 1500), so x adds up to
  // 7500 and z to 4500. The manager stores the negated sum, -7500 and -4500.
  const glm::dvec3 total = glm::dvec3(level.far) + glm::dvec3(-2500, 0, 1500);
  EXPECT_NEAR(level.manager->floatingOriginPosition.x, -total.x, 1e-3);
  EXPECT_NEAR(level.manager->floatingOriginPosition.z, -total.z, 1e-3);
  // No shift follows this move, so the real position is the local 10 plus the accumulated 7500,
  // which gives 7510.
  level.player->GetTransform().SetPosition(Vector3(10, 0, 0));
  EXPECT_NEAR(level.manager->FocusedTransformFloatingPosition().x, total.x + 10.0, 1e-3);
  EXPECT_EQ(parked.GetTransform().Position(), Vector3(0.0f)) << "a deactivated object stays where it was";
}

TEST(FloatingOrigin, AnObjectIsListedOnceWhileEnabledAndLeavesWhenSwitchedOff) {
  FarLevel level;
  SceneObject& o = level.Registered("buoy", Vector3(1, 0, 0));
  auto* fo = o.GetComponent<FloatingOriginObject>();
  // Switching off and on registers the object again, and the explicit Register repeats it once
  // more; the list must still hold just the player and the buoy.
  fo->SetEnabled(false);
  fo->SetEnabled(true);
  fo->Register();
  EXPECT_EQ(level.manager->floatingOriginObjects.size(), 2u);
  o.SetActive(false);
  EXPECT_EQ(level.manager->floatingOriginObjects.size(), 1u);
  level.manager->ShiftScene();
  EXPECT_EQ(o.GetTransform().Position(), Vector3(1, 0, 0));
}

TEST(FloatingOrigin, AFloatingOriginObjectBelowAnotherIsSwitchedOffWithAWarning) {
  FarLevel level;
  SceneObject& root = level.arena.Object("convoy", Vector3(0.0f));
  SceneObject& truck = level.arena.Object("truck", Vector3(0.0f), &root.GetTransform());
  auto& inner = truck.AddComponent<FloatingOriginObject>();
  // The parent gets its component after the child already has one, so the child has to be found
  // and switched off at this later moment.
  root.AddComponent<FloatingOriginObject>();
  EXPECT_FALSE(inner.activated);
  EXPECT_TRUE(level.arena.ctx.Logged("Disabling child floating origin object truck"));
}

TEST(FloatingOrigin, AnAgentWalksOnToItsDestinationOverTheShiftedSurface) {
  testing_support::TestContext ctx;
  const Vector3 far(3000.0f, 0.0f, 2000.0f);
  FloatingOriginManager* manager = nullptr;
  SceneObject* walker = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    manager = &s.CreateObject("FloatingOrigin").AddComponent<FloatingOriginManager>();
    manager->activated = false;
    SceneObject& floor = s.CreateObject("floor");
    // The box is 1 high with its centre at -0.5, so its top lies at height 0, where the walker
    // starts.
    floor.GetTransform().SetPosition(far + Vector3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>().SetSize(Vector3(30, 1, 30));
    floor.AddComponent<FloatingOriginObject>();
    walker = &s.CreateObject("walker");
    walker->GetTransform().SetPosition(far + Vector3(-10, 0, 0));
    walker->AddComponent<engine::NavMeshAgent>();
    walker->AddComponent<FloatingOriginObject>();
    manager->focusedTransform = walker;
  });
  auto* agent = walker->GetComponent<engine::NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination(far + Vector3(10, 0, 0)));
  ctx.Simulate(1.0);
  // Taken before the shift, since afterwards the walker stands at the origin and the vector could
  // no longer be read from it.
  const Vector3 offset = -walker->GetTransform().Position();

  manager->ShiftScene();

  EXPECT_TRUE(agent->IsOnNavMesh());
  engine::NavMeshHit hit;
  // The floor reaches 15 from its centre along each axis, so a point at 12 and 12 is on the
  // surface but well off the walker's line.
  EXPECT_TRUE(engine::NavMesh::SamplePosition(far + offset + Vector3(12, 0, 12), hit, 0.5f)) << "the surface moved";
  // The destination is not set again after the shift, so the agent's path must have moved with the
  // surface. The limit of 600 frames ends the loop for an agent that never arrives.
  for (int i = 0; i < 60 * 10 && agent->HasPath(); ++i) ctx.StepFrames(1);
  ExpectNear(walker->GetTransform().Position(), far + offset + Vector3(10, 0, 0), 0.25f, "arrived");
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST(FloatingOrigin, AShotInFlightDoesNotTakeTheShiftForPartOfItsFlight) {
  FarLevel level;
  level.arena.ctx.runtime().Templates().Register("Slug", [](SceneObject& root) {
    root.AddComponent<FloatingOriginObject>();
    root.AddComponent<tarsk::kestrel::CollisionScanner>();
    root.AddComponent<tarsk::kestrel::Detonator>();
    auto& shot = root.AddComponent<tarsk::kestrel::Projectile>();
    shot.speed = 100.0f;
    // The range reaches beyond both walls, so it is not a short range that keeps the farther one
    // undamaged.
    shot.maxDistance = 5000.0f;
    shot.healthModifier.defaultDamageValue = 10.0f;
  });
  // The shot flies toward a wall ahead. A far wall further along its line stays put: a scan
  // that took the jump for a flight would sweep the shot's line from where it was for the whole
  // length of the jump, through that wall.
  SceneObject& ahead = level.arena.Target("ahead", level.far + Vector3(0, 0, 50), {20, 20, 1});
  ahead.AddComponent<FloatingOriginObject>();
  // It gets no FloatingOriginObject and so keeps its world position. In the one simulated second
  // the shot flies about 100 at most, which reaches the wall at 50 but not the one at 2000.
  SceneObject& between = level.arena.Target("between", level.far + Vector3(0, 0, 2000), {20, 20, 1});
  engine::Spawn(engine::TemplateRef{"Slug"}, level.far, engine::IdentityRotation());
  level.arena.ctx.StepFrames(2);
  level.manager->ShiftScene();
  level.arena.ctx.Simulate(1.0);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(between), 0.0f) << "the jump is not a flight";
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(ahead), 10.0f);
}

TEST(FloatingOrigin, AManagerMadeAfterItsObjectsStillShiftsThem) {
  kit_arena::Arena arena;
  SceneObject& early = arena.Object("early", Vector3(3000, 0, 0));
  early.AddComponent<FloatingOriginObject>();
  SceneObject& focus = arena.Object("focus", Vector3(3000, 0, 10));
  auto& manager = arena.Object("FloatingOrigin", Vector3(0.0f)).AddComponent<FloatingOriginManager>();
  manager.focusedTransform = &focus;
  // The manager is active without being told so, and this single frame must both pick up the
  // object made before it and shift, the focus being just over 3000 out.
  arena.ctx.StepFrames(1);
  EXPECT_EQ(focus.GetTransform().Position(), Vector3(0.0f));
  ExpectNear(early.GetTransform().Position(), Vector3(0, 0, -10), 1e-3f, "shifted with the focus");
}

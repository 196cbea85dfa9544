#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Projectile.h"
#include "tests/game/vehicle_combat/KitArena.h"
#include "tests/game/vehicle_combat/projectiles/ShotTemplates.h"

namespace {

// A shot far out on the z axis, a wall 500 m behind it and one 50 m ahead; then the world is
// shifted 1000 m toward the origin, as a floating origin does, carrying all three along.
struct FarShot {
  kit_arena::Arena arena;
  tarsk::Event<> afterShift;
  engine::SceneObject* behind = nullptr;
  engine::SceneObject* ahead = nullptr;
  engine::SceneObject* shot = nullptr;

  FarShot() {
    kit_arena::RegisterShot(arena.ctx.runtime(), "Shell", 100.0f, 10.0f, 5000.0f);
    behind = &arena.Target("behind", {0, 0, -1500}, {20, 20, 1});
    ahead = &arena.Target("ahead", {0, 0, -950}, {20, 20, 1});
    shot = &engine::Spawn(engine::TemplateRef{"Shell"}, {0, 0, -1000}, engine::IdentityRotation());
    arena.ctx.StepFrames(1);
  }

  void Shift() {
    for (engine::SceneObject* o : {behind, ahead, shot}) {
      o->GetTransform().SetPosition(o->GetTransform().Position() + engine::Vector3(0, 0, 1000));
    }
    engine::Physics::SyncTransforms();
    afterShift.Invoke();
  }
};

}  // namespace

TEST(KitOriginShift, AScannerFollowingTheShiftSweepsOnlyWhatTheShotFlew) {
  FarShot f;
  f.shot->GetComponent<tarsk::kestrel::CollisionScanner>()->FollowOriginShifts(f.afterShift);
  f.Shift();
  f.arena.ctx.Simulate(1.0);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(*f.behind), 0.0f) << "the jump is not a flight";
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(*f.ahead), 10.0f) << "and the wall ahead is still hit";
}

TEST(KitOriginShift, ADestroyedScannerLeavesTheShiftEvent) {
  FarShot f;
  f.shot->GetComponent<tarsk::kestrel::CollisionScanner>()->FollowOriginShifts(f.afterShift);
  engine::Destroy(f.shot);
  f.arena.ctx.StepFrames(1);
  f.afterShift.Invoke();
  EXPECT_EQ(f.afterShift.Count(), 0u);
}

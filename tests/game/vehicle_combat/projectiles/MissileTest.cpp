/*
 * Flies a guided missile at a crossing target and checks how its lock state decides the end of the
 * flight. A shared fixture builds the range, and the tests then set the target and lock by hand
 * before simulating. With a lock the missile steers and detonates at the target. Without one it
 * holds its heading until a four-second lifetime runs out.
 */
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/projectiles/Missile.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "tests/game/vehicle_combat/KitArena.h"
#include "tests/game/vehicle_combat/projectiles/ShotTemplates.h"

using tarsk::kestrel::Missile;
using tarsk::kestrel::radar::LockState;
using tarsk::kestrel::radar::Trackable;

namespace {

struct MissileRange {
  kit_arena::Arena arena;
  engine::SceneObject* target = nullptr;
  engine::Rigidbody* body = nullptr;
  Trackable* trackable = nullptr;
  Missile* missile = nullptr;

  MissileRange() {
    kit_arena::RegisterMissile(arena.ctx.runtime(), "Missile");
    target = &arena.Target("target", {0, 0, 150});
    body = &target->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    trackable = &target->AddComponent<Trackable>();
    arena.ctx.StepFrames(1);
    // Set after the settling frame, so the target is still at z = 150 when the missile spawns.
    body->SetVelocity({12, 0, 0});  // crossing at 12 m/s
    engine::SceneObject& m =
        engine::Spawn(engine::TemplateRef{"Missile"}, engine::Vector3(0.0f), engine::IdentityRotation());
    missile = m.GetComponent<Missile>();
  }
};

}  // namespace

TEST(KitMissile, ALockedMissileHitsAMovingTarget) {
  MissileRange r;
  r.missile->SetTarget(r.trackable);
  EXPECT_EQ(r.missile->targetLocker->GetLockState(), LockState::Locked);
  // At 60 m/s the 150 m take about 2.6 s, so 5 s leaves room for the turn.
  r.arena.ctx.Simulate(5.0);
  EXPECT_GT(kit_arena::Arena::Lost(*r.target), 0.0f);
  EXPECT_FALSE(r.missile->Owner().IsActiveSelf()) << "it detonated";
}

TEST(KitMissile, AMissileThatLosesItsLockFliesOnAndDetonatesAfterItsNoLockLifetime) {
  MissileRange r;
  r.missile->SetTarget(r.trackable);
  r.missile->SetLockState(LockState::Locked);
  r.arena.ctx.Simulate(0.5);
  // The target jumps behind the missile: out of its locking cone.
  r.target->GetTransform().SetPosition({0, 0, -300});
  r.body->SetVelocity({0, 0, 0});
  // The target is about 330 m away, well inside the 1000 m locking range, so the angle alone
  // breaks the lock.
  r.arena.ctx.StepFrames(2);
  EXPECT_EQ(r.missile->targetLocker->GetLockState(), LockState::NoLock);
  const engine::Vector3 heading = r.missile->GetTransform().Forward();
  const engine::Vector3 from = r.missile->GetTransform().Position();
  r.arena.ctx.Simulate(2.0);
  EXPECT_TRUE(r.missile->Owner().IsActiveSelf());
  EXPECT_GT(glm::dot(r.missile->GetTransform().Forward(), heading), 0.9999f) << "unguided: it keeps its heading";
  // Two seconds at 60 m/s make 120 m.
  EXPECT_NEAR(glm::length(r.missile->GetTransform().Position() - from), 120.0f, 2.0f);
  r.arena.ctx.Simulate(2.5);
  EXPECT_FALSE(r.missile->Owner().IsActiveSelf()) << "detonated 4 s after losing the lock";
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(*r.target), 0.0f);
}

TEST(KitMissile, AMissileLaunchedWithoutALockDetonatesAfterItsNoLockLifetime) {
  MissileRange r;
  r.missile->SetTarget(r.trackable);
  // Must follow SetTarget, which locks at once when the target is in reach.
  r.missile->SetLockState(LockState::NoLock);
  r.arena.ctx.Simulate(3.9);
  EXPECT_TRUE(r.missile->Owner().IsActiveSelf());
  // Checks at 3.9 s and 4.2 s bracket the four-second lifetime.
  r.arena.ctx.Simulate(0.3);
  EXPECT_FALSE(r.missile->Owner().IsActiveSelf());
}

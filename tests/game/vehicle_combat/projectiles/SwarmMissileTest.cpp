#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/pooling/PoolManager.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Detonator.h"
#include "game/vehicle_combat/projectiles/SwarmMissile.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::SwarmMissile;
using tarsk::kestrel::radar::LockState;
using tarsk::kestrel::radar::Trackable;

namespace {

void RegisterSwarm(engine::Runtime& runtime) {
  runtime.Templates().Register("Swarm", [](engine::SceneObject& root) {
    root.AddComponent<tarsk::kestrel::CollisionScanner>();
    root.AddComponent<tarsk::kestrel::Detonator>();
    auto& locker = root.AddComponent<tarsk::kestrel::radar::TargetLocker>();
    locker.lockingAngle = 90.0f;
    locker.lockingRange = 1000.0f;
    auto& missile = root.AddComponent<SwarmMissile>();
    missile.speed = 60.0f;
    missile.disableAfterDistanceCovered = false;
    missile.areaEffect = true;
    missile.areaEffectRadius = 6.0f;
    missile.checkLineOfSight = false;
    missile.triggerDistance = 5.0f;
    missile.healthModifier.defaultDamageValue = 100.0f;
  });
}

// A target 150 m down the range crossing at 12 m/s, and swarm missiles from the pool at the origin.
struct SwarmRange {
  kit_arena::Arena arena;
  tarsk::pooling::PoolManager* pools = nullptr;
  engine::SceneObject* target = nullptr;
  Trackable* trackable = nullptr;

  SwarmRange() {
    RegisterSwarm(arena.ctx.runtime());
    pools = &arena.Object("pools", {0, 0, 0}).AddComponent<tarsk::pooling::PoolManager>();
    target = &arena.Target("target", {0, 0, 150});
    auto& body = target->AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    trackable = &target->AddComponent<Trackable>();
    arena.ctx.StepFrames(1);
    body.SetVelocity({12, 0, 0});
  }

  SwarmMissile& Launch() {
    engine::SceneObject* m =
        pools->Get(engine::TemplateRef{"Swarm"}, engine::Vector3(0.0f), engine::IdentityRotation());
    return *m->GetComponent<SwarmMissile>();
  }
};

}  // namespace

TEST(KitSwarmMissile, LockedSwarmMissilesWeaveRoundTheirCourseYetAllHitTheCrossingTarget) {
  // Each launch draws its own stretch of noise: fly a salvo of them, repeatably.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    engine::Random::Seed(seed);
    SwarmRange r;
    SwarmMissile& missile = r.Launch();
    missile.SetTarget(r.trackable);
    missile.SetLockState(LockState::Locked);
    // Target and launcher share one level plane: a plain missile would never leave it.
    float highest = 0.0f, widest = 0.0f;
    for (int frame = 0; frame < 360 && missile.Owner().IsActiveSelf(); ++frame) {
      r.arena.ctx.StepFrames(1);
      highest = std::max(highest, std::abs(missile.GetTransform().Position().y));
      widest = std::max(widest, engine::AngleDegrees(missile.GetTransform().Rotation(), missile.Course()));
    }
    EXPECT_GT(highest, 0.2f) << "seed " << seed << ": it weaved off the plane";
    EXPECT_GT(widest, 2.0f) << "seed " << seed;
    // Three axes of at most half the amount each: the nose stays within reach of its course.
    EXPECT_LT(widest, 17.4f) << "seed " << seed << ": the weave is an offset, not a spin";
    EXPECT_GT(kit_arena::Arena::Lost(*r.target), 0.0f) << "seed " << seed;
    EXPECT_FALSE(missile.Owner().IsActiveSelf()) << "seed " << seed << ": it detonated on the target";
  }
}

TEST(KitSwarmMissile, TheWeaveIsFullFarAndFreshAndFadesWithDistanceAndTime) {
  SwarmRange r;
  SwarmMissile& m = r.Launch();
  struct Case {
    float fadeDistance, fadeTime, distance, elapsed, amount;
  };
  const Case cases[] = {
      {100, 5, 300, 0, 1.0f},   // far and fresh
      {100, 5, 50, 0, 0.5f},    // halfway in
      {100, 5, 300, 2.5f, 0.5f},
      {100, 5, 50, 2.5f, 0.25f},
      {100, 5, 300, 6, 0.0f},   // spent
      {100, 5, 0, 0, 0.0f},     // on the target
      {0, 5, 0, 0, 0.0f},       // no fade distance: 0 ÷ 0 must not weave
      {0, 5, 10, 0, 1.0f},
      {100, 0, 300, 0, 0.0f},   // no fade time: no weave at all
      {100, 0, 300, 1, 0.0f},
  };
  for (const Case& c : cases) {
    m.swarmFadeDistance = c.fadeDistance;
    m.swarmFadeTime = c.fadeTime;
    EXPECT_FLOAT_EQ(m.SwarmAmount(c.distance, c.elapsed), c.amount)
        << "fade " << c.fadeDistance << " m / " << c.fadeTime << " s at " << c.distance << " m, " << c.elapsed << " s";
  }
}

TEST(KitSwarmMissile, APooledSwarmMissileStartsItsWeaveAfreshAndFliesStraightWithoutALock) {
  SwarmRange r;
  SwarmMissile& first = r.Launch();
  first.SetTarget(r.trackable);
  const float firstOffset = first.randomTimeOffset;
  r.arena.ctx.Simulate(0.5);
  first.Owner().SetActive(false);  // as the pool finds it after a detonation

  const double relaunch = engine::Time::SinceStart();
  SwarmMissile& second = r.Launch();
  ASSERT_EQ(&second, &first) << "the resting copy is reused";
  EXPECT_NE(second.randomTimeOffset, firstOffset);
  EXPECT_DOUBLE_EQ(second.startTime, relaunch);
  EXPECT_EQ(second.GetTransform().Position(), engine::Vector3(0.0f));

  // Launched without a lock it neither weaves nor steers: the heading it left with holds.
  second.SetTarget(nullptr);
  second.SetLockState(LockState::NoLock);
  r.arena.ctx.Simulate(1.0);
  EXPECT_GT(glm::dot(second.GetTransform().Forward(), engine::kForward), 0.9999f);
  EXPECT_NEAR(second.GetTransform().Position().z, 60.0f, 2.0f);
}

/*
 * Follows unguided shots from spawn to impact, then tests the detonator alone on a bare object. A
 * shot sweeps the space it crosses in a frame, applies its damage to what it meets and is hidden
 * by its detonator. The detonator moves from reset through detonating to detonated over several
 * frames, so tests count its events while stepping time. Disabling the object abandons that
 * sequence, which pooled copies depend on.
 */
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/projectiles/Projectile.h"
#include "tests/game/vehicle_combat/KitArena.h"
#include "tests/game/vehicle_combat/projectiles/ShotTemplates.h"

using tarsk::kestrel::DetonationState;
using tarsk::kestrel::Detonator;
using tarsk::kestrel::Projectile;

namespace {

// Spawns directly, without a pool and with no sender set. The template must already be registered
// and must carry a Projectile, because the component pointer is dereferenced unchecked.
Projectile& Fire(const std::string& name, const engine::Vector3& from, const engine::Vector3& direction) {
  engine::SceneObject& o = engine::Spawn(engine::TemplateRef{name}, from, engine::LookRotation(direction));
  return *o.GetComponent<Projectile>();
}

}  // namespace

TEST(KitProjectile, AThousandMetreASecondShotDoesNotPassThroughATenthOfAMetreWall) {
  kit_arena::Arena a;
  kit_arena::RegisterShot(a.ctx.runtime(), "Slug", 1000.0f, 30.0f);
  engine::SceneObject& wall = a.Target("wall", {0, 0, 50}, {10, 10, 0.1f});
  engine::SceneObject& behind = a.Target("behind", {0, 0, 60}, {10, 10, 1});
  Projectile& shot = Fire("Slug", {0, 0, 0}, {0, 0, 1});
  // Twelve frames cover 200 m, so a shot that missed the wall would also have reached the target
  // behind it.
  a.ctx.StepFrames(12);  // 16.7 m a frame: the wall falls between two frame positions
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(wall), 30.0f);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(behind), 0.0f);
  EXPECT_FALSE(shot.Owner().IsActiveSelf()) << "the detonator hides a shot that hit";
  // The wall ends at z = 50.05, so the shot must rest at the impact and not at the end of its
  // frame's travel.
  EXPECT_LE(shot.GetTransform().Position().z, 50.1f);
}

TEST(KitProjectile, AShotSkipsItsSendersOwnBodyAndHitsWhatIsBehind) {
  kit_arena::Arena a;
  kit_arena::RegisterShot(a.ctx.runtime(), "Slug", 300.0f, 10.0f);
  engine::SceneObject& vehicle = a.Target("vehicle", {0, 0, 0}, {1, 1, 1});
  vehicle.AddComponent<engine::Rigidbody>().SetKinematic(true);
  // The plate is a child with its own collider, right in the line of fire. Skipping it takes a
  // comparison by root transform, not by the object that was hit.
  engine::SceneObject& plate = a.Object("plate", {0, 0, 3}, &vehicle.GetTransform());
  plate.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.5f});
  engine::SceneObject& target = a.Target("target", {0, 0, 20});
  engine::Physics::SyncTransforms();
  Projectile& shot = Fire("Slug", {0, 0, 1}, {0, 0, 1});
  // The sender has to be known before the first step, since that step already sweeps 5 m, through
  // the plate.
  shot.SetSenderRootTransform(&vehicle.GetTransform());
  a.ctx.StepFrames(10);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(target), 10.0f);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(vehicle), 0.0f);
}

TEST(KitProjectile, ADistanceCurveScalesDamageByTheDistanceCovered) {
  kit_arena::Arena a;
  kit_arena::RegisterShot(a.ctx.runtime(), "Slug", 100.0f, 40.0f, 200.0f);
  engine::SceneObject& target = a.Target("target", {0, 0, 100}, {4, 4, 1});
  Projectile& shot = Fire("Slug", {0, 0, 0}, {0, 0, 1});
  shot.healthEffectByDistanceCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
  a.ctx.Simulate(1.5);
  // The near face is at 99.5 m of a 200 m range, so the curve gives about 0.5025 and the damage is
  // about 20.1.
  EXPECT_NEAR(kit_arena::Arena::Lost(target), 20.0f, 1.0f) << "half way: half the damage";
}

TEST(KitDetonator, DisablingStopsAPendingDetonationSoAReusedCopyStartsClean) {
  kit_arena::Arena a;
  engine::SceneObject& o = a.Object("bomb", {0, 0, 0});
  auto& detonator = o.AddComponent<Detonator>();
  detonator.detonatingDuration = 1.0f;
  int detonated = 0;
  detonator.onDetonated.Subscribe([&] { ++detonated; });
  a.ctx.StepFrames(1);

  detonator.Detonate();
  EXPECT_EQ(detonator.GetDetonationState(), DetonationState::Detonating);
  o.SetActive(false);  // put back in its pool mid-explosion
  o.SetActive(true);   // and reused
  EXPECT_EQ(detonator.GetDetonationState(), DetonationState::Reset);
  detonator.Detonate(0.5f);
  o.SetActive(false);
  o.SetActive(true);
  // Long enough for either abandoned detonation to have finished, had it survived the disabling.
  a.ctx.Simulate(2.0);
  EXPECT_EQ(detonated, 0);
  EXPECT_FALSE(detonator.RoutinesRunning());

  // A full run afterwards shows that the cancelled ones left the detonator usable.
  detonator.Detonate();
  a.ctx.Simulate(1.1);
  EXPECT_EQ(detonated, 1);
  EXPECT_FALSE(o.IsActiveSelf());
}

TEST(KitDetonator, ALifetimeDetonationHappensOnceAndAZeroDurationStillWaitsAFrame) {
  kit_arena::Arena a;
  engine::SceneObject& o = a.Object("bomb", {0, 0, 0});
  auto& detonator = o.AddComponent<Detonator>();
  detonator.detonateAfterLifetime = true;
  detonator.lifeTime = 0.5f;
  // The object stays active, so a second lifetime detonation would have the chance to show itself.
  detonator.disableObjectOnDetonated = false;
  int detonating = 0, detonated = 0;
  detonator.onDetonating.Subscribe([&] { ++detonating; });
  detonator.onDetonated.Subscribe([&] {
    ++detonated;
    EXPECT_GE(detonating, 1);
  });
  a.ctx.Simulate(0.4);
  EXPECT_EQ(detonating, 0);
  // Stops on the very frame the stage begins, within 0.2 s, so the next checks see the state
  // before another frame passes.
  for (int frame = 0; frame < 12 && detonating == 0; ++frame) a.ctx.StepFrames(1);
  EXPECT_EQ(detonating, 1);
  EXPECT_EQ(detonated, 0) << "even a zero-second stage lasts a frame";
  a.ctx.StepFrames(1);
  EXPECT_EQ(detonated, 1);
  a.ctx.Simulate(1.0);
  EXPECT_EQ(detonating, 1);
  EXPECT_EQ(detonated, 1);
}

/*
 * Checks which collider a hit-scan shot damages, how distance scales that damage and in which
 * order the unit raises its events. The fixture appends a word to one string per event, so a
 * single comparison covers both which events came and their order. Shots are fired by calling
 * HitScan directly, and no frame is stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MathUtil.h"
#include "game/vehicle_combat/weapons/HitScanWeaponUnit.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::HitScanWeaponUnit;

namespace {

// A vehicle at the origin facing +Z whose own hull surrounds its muzzle, and two targets ahead.
struct Range {
  kit_arena::Arena arena;
  engine::SceneObject* vehicle = nullptr;
  engine::SceneObject* first = nullptr;
  engine::SceneObject* second = nullptr;
  HitScanWeaponUnit* unit = nullptr;
  std::string heard;

  Range() {
    vehicle = &arena.Target("vehicle", {0, 0, 0}, {3, 3, 3});
    vehicle->AddComponent<engine::Rigidbody>().SetKinematic(true);
    // The hull sits in front of the muzzle too, where a ray from inside it still reports it.
    engine::SceneObject& plate = arena.Object("plate", {0, 0, 2}, &vehicle->GetTransform());
    plate.AddComponent<engine::BoxCollider>().SetSize({3, 3, 0.5f});
    first = &arena.Target("first", {0, 0, 10});
    second = &arena.Target("second", {0, 0, 20});
    engine::SceneObject& muzzle = arena.Object("muzzle", {0, 0, 0}, &vehicle->GetTransform());
    unit = &muzzle.AddComponent<HitScanWeaponUnit>();
    unit->healthModifier.defaultDamageValue = 25.0f;
    unit->onHitScan.Subscribe([this] { heard += "scan "; });
    unit->onHit.Subscribe([this](const engine::RaycastHit&) { heard += "hit "; });
    unit->onNoHit.Subscribe([this] { heard += "none "; });
    // No frame runs before the first shot, so the new poses have to be pushed to the physics scene
    // here for the ray to find the colliders.
    engine::Physics::SyncTransforms();
  }
};

}  // namespace

TEST(KitHitScan, DamagesOnlyTheFirstColliderOnItsRayPastItsOwnVehicle) {
  Range r;
  r.unit->HitScan(true);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(*r.first), 25.0f);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(*r.second), 0.0f);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(*r.vehicle), 0.0f);
  // On a hit, onHit comes before onHitScan; on a miss, onHitScan comes first and onNoHit follows.
  EXPECT_EQ(r.heard, "hit scan ");
}

TEST(KitHitScan, TheRangeCurveScalesDamageAndAMissRaisesScanThenNoHit) {
  Range r;
  r.unit->range = 40.0f;
  r.unit->effectOverRange = engine::AnimationCurve::Linear(0, 1, 1, 0);  // 10 m of 40: 0.75
  r.unit->HitScan(true);
  // The ray meets the target's near face at 9 m, not its centre at 10 m: 25 * (1 - 9/40) = 19.375.
  EXPECT_NEAR(kit_arena::Arena::Lost(*r.first), 25.0f * (1.0f - 9.0f / 40.0f), 0.01f);

  r.heard.clear();
  // Facing +X leaves both targets off the ray, and the vehicle's own hull must not count as a hit.
  r.unit->GetTransform().SetLocalRotation(engine::LookRotation({1, 0, 0}));
  r.unit->HitScan(true);
  EXPECT_EQ(r.heard, "scan none ");
}

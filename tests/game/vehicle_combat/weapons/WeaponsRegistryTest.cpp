/*
 * Checks how firing conditions combine, and how a vehicle's weapon registry shares a selected
 * target among mounted weapons. Modules are handed to the registry when mounted; guns then
 * contribute a range and a lead position each, while a missile launcher gets the target for its
 * locker. Selecting a target reaches the launcher at once, but the lead positions are read after a
 * further frame. Unmounting takes the launcher out of the registry again.
 */
#include <gtest/gtest.h>

#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/Conditions.h"
#include "game/vehicle_combat/weapons/GunWeapon.h"
#include "game/vehicle_combat/weapons/MissileWeapon.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/Weapons.h"
#include "tests/game/vehicle_combat/KitArena.h"
#include "tests/game/vehicle_combat/projectiles/ShotTemplates.h"

using tarsk::kestrel::BooleanConditionsEvaluationType;
using tarsk::kestrel::Conditions;
using tarsk::kestrel::Weapons;

TEST(KitConditions, AndNeedsAllAndOrNeedsOneAndAnEmptyListIsMetOnlyUnderAnd) {
  struct Case {
    BooleanConditionsEvaluationType type;
    std::vector<bool> values;
    bool met;
  };
  using T = BooleanConditionsEvaluationType;
  const Case cases[] = {{T::And, {}, true},           {T::Or, {}, false},
                        {T::And, {true, true}, true}, {T::And, {true, false}, false},
                        {T::Or, {false, true}, true}, {T::Or, {false, false}, false}};
  for (const Case& c : cases) {
    Conditions conditions;
    conditions.evaluationType = c.type;
    // Each condition captures its value by copy, as it outlives the loop variable.
    for (bool v : c.values) conditions.conditionsList.push_back({[v] { return v; }, true});
    int met = 0, failed = 0;
    conditions.onConditionsMet.Subscribe([&] { ++met; });
    conditions.onConditionsFailed.Subscribe([&] { ++failed; });
    EXPECT_EQ(conditions.ConditionsMet(), c.met);
    // One evaluation raises exactly one of the two events, and raises it once.
    EXPECT_EQ(met, c.met ? 1 : 0);
    EXPECT_EQ(failed, c.met ? 0 : 1);
  }
}

TEST(KitWeaponsRegistry, GunsLeadTheSelectedTargetAndLaunchersLockIt) {
  kit_arena::Arena a;
  kit_arena::RegisterShot(a.ctx.runtime(), "Near", 100.0f, 1.0f, 300.0f);
  kit_arena::RegisterShot(a.ctx.runtime(), "Far", 100.0f, 1.0f, 800.0f);
  engine::SceneObject& vehicle = a.Object("vehicle", {0, 0, 0});
  auto& registry = vehicle.AddComponent<Weapons>();
  auto gun = [&](const std::string& shot) -> engine::SceneObject& {
    engine::SceneObject& module = a.Object(shot + " gun", {0, 0, 0}, &vehicle.GetTransform());
    // The module wakes only after its projectile template is set, so the gun can take its range
    // from the right shot.
    module.SetActive(false);
    module.AddComponent<tarsk::kestrel::Triggerable>();
    module.AddComponent<tarsk::kestrel::ProjectileWeaponUnit>().projectileTemplate = engine::TemplateRef{shot};
    module.AddComponent<tarsk::kestrel::GunWeapon>();
    module.SetActive(true);
    return module;
  };
  registry.OnModuleMounted(gun("Near"));
  registry.OnModuleMounted(gun("Far"));
  engine::SceneObject& rack = a.Object("rack", {0, 0, 0}, &vehicle.GetTransform());
  auto& launcher = rack.AddComponent<tarsk::kestrel::MissileWeapon>();
  registry.OnModuleMounted(rack);
  // The registry reports the longest range among its guns, here 800 out of 300 and 800.
  EXPECT_FLOAT_EQ(registry.GunWeaponRange(), 800.0f);
  EXPECT_EQ(registry.LeadTargetPositions(), nullptr) << "nothing selected";

  engine::SceneObject& targetObject = a.Object("target", {0, 0, 500});
  auto& body = targetObject.AddComponent<engine::Rigidbody>();
  // Without gravity the target keeps its height and moves only along x.
  body.SetUseGravity(false);
  auto& target = targetObject.AddComponent<tarsk::kestrel::radar::Trackable>();
  a.ctx.StepFrames(1);
  body.SetVelocity({10, 0, 0});
  registry.SetSelectedTarget(&target);
  EXPECT_EQ(launcher.GetTargetLocker()->Target(), &target);
  a.ctx.StepFrames(1);
  ASSERT_NE(registry.LeadTargetPositions(), nullptr);
  const auto& leads = *registry.LeadTargetPositions();
  // One entry per gun in mounting order; the launcher adds none.
  ASSERT_EQ(leads.size(), 2u);
  const engine::Vector3 p = target.GetTransform().Position();
  EXPECT_FLOAT_EQ(leads[0].x, p.x) << "beyond the near gun's range: no lead";
  // The target is 500 away and the shot flies at 100, so it drifts about 50 along x; 40 leaves
  // some slack.
  EXPECT_GT(leads[1].x, p.x + 40.0f) << "about 5 s of flight at 10 m/s";
  const engine::Vector3 mean = registry.GetAverageLeadTargetPosition(p, body.Velocity());
  // The near gun adds no lead and the far one about 50, so the mean lies about 25 ahead of the
  // target.
  EXPECT_NEAR(mean.x, (leads[0].x + leads[1].x) / 2, 0.5f);

  registry.OnModuleUnmounted(rack);
  EXPECT_TRUE(registry.missileWeapons.empty());
}

/*
 * Checks how a weapon spreads trigger actions over its units and when it refuses to fire. Counting
 * units stand in for real ones and write their number into a shared list, which gives both the
 * count and the order of shots. A test builds the rig, adjusts the weapon while the gun is still
 * inactive, calls Start to wake it, then works the trigger. Most checks follow a tap directly, as
 * the units fire within the trigger call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/vehicle_combat/resources/ResourceContainer.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/Weapon.h"
#include "game/vehicle_combat/weapons/WeaponUnit.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::Triggerable;
using tarsk::kestrel::Weapon;
using tarsk::kestrel::WeaponUnit;

namespace {

// A unit that records when it fires and deals a fixed damage per shot.
class CountingUnit final : public WeaponUnit {
 public:
  int fired = 0;
  // Optional and not owned; the rig points it at its own list, which the units share.
  std::vector<int>* order = nullptr;
  int id = 0;
  float damagePerShot = 20.0f;
  void TriggerOnce() override {
    ++fired;
    if (order != nullptr) order->push_back(id);
  }
  float Damage(const tarsk::kestrel::HealthType*) const override { return damagePerShot; }
};

struct Rig {
  kit_arena::Arena arena;
  engine::SceneObject* gun = nullptr;
  Triggerable* trigger = nullptr;
  Weapon* weapon = nullptr;
  std::vector<CountingUnit*> units;
  std::vector<int> order;

  Rig(int unitCount, MultiWeaponFiringMode mode,
      Triggerable::TriggerMode triggerMode = Triggerable::TriggerMode::Single) {
    gun = &arena.Object("gun", {0, 0, 0});
    gun->SetActive(false);  // configure everything before creation
    trigger = &gun->AddComponent<Triggerable>();
    trigger->triggerMode = triggerMode;
    for (int i = 0; i < unitCount; ++i) {
      auto& unit =
          arena.Object("unit" + std::to_string(i), {0, 0, 0}, &gun->GetTransform()).AddComponent<CountingUnit>();
      unit.id = i;
      unit.order = &order;
      units.push_back(&unit);
    }
    weapon = &gun->AddComponent<Weapon>();
    // The constructor leaves the gun inactive, so tests can still add conditions, resources or a
    // start index before Start.
    weapon->multiWeaponFiringMode = mode;
  }
  void Start() {
    gun->SetActive(true);
    arena.ctx.StepFrames(1);
  }
};

}  // namespace

TEST(KitWeapon, SequentialFiringWalksTheUnitsInTurn) {
  Rig rig(4, MultiWeaponFiringMode::Sequential);
  rig.Start();
  for (int i = 0; i < 5; ++i) rig.trigger->TriggerOnce();
  EXPECT_EQ(rig.order, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(KitWeapon, ReleasingASequentialWeaponRestartsItFromTheConfiguredUnit) {
  Rig rig(4, MultiWeaponFiringMode::Sequential, Triggerable::TriggerMode::Automatic);
  rig.weapon->specifySequentialFiringStartIndex = true;
  rig.weapon->sequentialFiringStartIndex = 2;
  rig.Start();
  rig.trigger->StartTriggering();
  rig.arena.ctx.Simulate(0.2);  // shots at 0 and 0.15 s: units 0 and 1
  rig.trigger->StopTriggering();
  // Lets the pending 0.15 s interval run out at 0.30 s, so the next press is not refused by a
  // running sequence.
  rig.arena.ctx.Simulate(0.2);
  rig.trigger->StartTriggering();
  EXPECT_EQ(rig.order, (std::vector<int>{0, 1, 2}));
}

TEST(KitWeapon, ASequentialWeaponWithoutUnitsFiresNothing) {
  Rig rig(0, MultiWeaponFiringMode::Sequential);
  rig.Start();
  EXPECT_EQ(rig.weapon->nextTriggerIndex, -1);
  // Returning normally is the check here.
  rig.trigger->TriggerOnce();  // no unit, no modulo by zero
  EXPECT_EQ(rig.weapon->Range(), 0.0f);
}

TEST(KitWeapon, ASimultaneousWeaponSpendsAmmunitionPerUnitAndRefusesWhenShort) {
  Rig rig(2, MultiWeaponFiringMode::Simultaneous);
  engine::SceneObject& holder = rig.arena.Object("ammo", {0, 0, 0});
  holder.SetActive(false);
  auto& ammo = holder.AddComponent<tarsk::resource_system::ResourceContainer>();
  ammo.capacity = 5.0f;
  ammo.startAmount = 5.0f;
  // Without refill, only firing changes the amount.
  ammo.changeRate = 0.0f;
  holder.SetActive(true);
  // Each unit costs 1, so a simultaneous shot of this two-unit weapon takes 2.
  rig.weapon->resourceHandlers.push_back({&ammo, -1.0f, false, true});
  rig.Start();
  rig.trigger->TriggerOnce();
  // The shot takes 5 down to 3, which still covers the 2 needed for another.
  EXPECT_FLOAT_EQ(ammo.CurrentAmountFloat(), 3.0f);
  // The second shot leaves 1; the start check that follows it in the same tap needs 2, is
  // refused and empties the container.
  rig.trigger->TriggerOnce();
  EXPECT_EQ(rig.units[0]->fired, 2);
  EXPECT_EQ(rig.units[1]->fired, 2);
  EXPECT_TRUE(ammo.IsEmpty());
  // The container is empty now, so neither unit may fire.
  rig.trigger->TriggerOnce();
  EXPECT_EQ(rig.units[0]->fired, 2);
}

TEST(KitWeapon, AFailedConditionOrAnInactiveModuleStopsFiring) {
  Rig rig(1, MultiWeaponFiringMode::Simultaneous);
  bool allowed = false;
  // The condition reads the local variable by reference, so changing it below takes effect at the
  // next tap.
  rig.weapon->firingConditions.conditionsList.push_back({[&] { return allowed; }, true});
  engine::SceneObject& module = rig.arena.Object("module", {0, 0, 0});
  rig.weapon->module = &module;
  rig.Start();
  rig.trigger->TriggerOnce();
  EXPECT_EQ(rig.units[0]->fired, 0);
  allowed = true;
  rig.trigger->TriggerOnce();
  EXPECT_EQ(rig.units[0]->fired, 1);
  // The condition still holds, so the inactive module alone must block this shot.
  module.SetActive(false);
  rig.trigger->TriggerOnce();
  EXPECT_EQ(rig.units[0]->fired, 1);
}

TEST(KitWeapon, DamagePerSecondOfATwoUnitAutomaticGun) {
  Rig rig(2, MultiWeaponFiringMode::Simultaneous, Triggerable::TriggerMode::Automatic);
  rig.Start();
  // Two units of 20 damage at one shot per 0.15 s: 40 / 0.15 = 266.67.
  EXPECT_NEAR(rig.weapon->Damage(nullptr), 266.67f, 0.01f);
}

/*
 * Checks what a missile weapon passes on to the projectile it launches. The fixture puts a
 * trigger, a projectile unit and the weapon on one rack, and the template name decides whether a
 * missile or a plain shot comes out. Firing goes through the trigger, and the launch event stores
 * the newest projectile for the test to inspect. The weapon's own locker must have its target
 * before firing, and how long it has been locking decides the state the missile receives.
 */
#include <gtest/gtest.h>

#include "game/vehicle_combat/projectiles/Missile.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/MissileWeapon.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "tests/game/vehicle_combat/KitArena.h"
#include "tests/game/vehicle_combat/projectiles/ShotTemplates.h"

using tarsk::kestrel::Missile;
using tarsk::kestrel::Projectile;
using tarsk::kestrel::radar::LockState;

namespace {

struct Launcher {
  kit_arena::Arena arena;
  tarsk::kestrel::MissileWeapon* weapon = nullptr;
  tarsk::kestrel::ProjectileWeaponUnit* tube = nullptr;
  tarsk::kestrel::radar::Trackable* target = nullptr;
  Projectile* launched = nullptr;

  explicit Launcher(const std::string& templateName) {
    kit_arena::RegisterMissile(arena.ctx.runtime(), "Missile");
    kit_arena::RegisterShot(arena.ctx.runtime(), "Slug", 100.0f, 1.0f);
    target = &arena.Object("target", {0, 0, 200}).AddComponent<tarsk::kestrel::radar::Trackable>();
    engine::SceneObject& rack = arena.Object("rack", {0, 0, 0});
    // The rack stays inactive while it is put together, so its components wake up with the trigger
    // mode, template and pool setting in place and can find each other.
    rack.SetActive(false);
    rack.AddComponent<tarsk::kestrel::Triggerable>().triggerMode = tarsk::kestrel::Triggerable::TriggerMode::Single;
    tube = &rack.AddComponent<tarsk::kestrel::ProjectileWeaponUnit>();
    tube->projectileTemplate = engine::TemplateRef{templateName};
    tube->usePoolManager = false;
    weapon = &rack.AddComponent<tarsk::kestrel::MissileWeapon>();
    tube->onProjectileLaunched.Subscribe([this](Projectile* p) { launched = p; });
    rack.SetActive(true);
    auto* locker = weapon->GetTargetLocker();
    // With 0.5 s to lock, the single frame below leaves the locker unfinished when a test starts.
    locker->lockingTime = 0.5f;
    locker->SetTarget(target);
    arena.ctx.StepFrames(1);
  }
};

}  // namespace

TEST(KitMissileWeapon, HandsItsTargetAndLockToEachMissile) {
  Launcher l("Missile");
  l.weapon->GetTriggerable()->TriggerOnce();  // still locking
  auto* early = dynamic_cast<Missile*>(l.launched);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->targetLocker->Target(), l.target);
  EXPECT_EQ(early->targetLocker->GetLockState(), LockState::NoLock);
  EXPECT_TRUE(early->locked) << "so it detonates after its no-lock lifetime";

  // Together with the fixture's frame this passes the 0.5 s locking time.
  l.arena.ctx.Simulate(0.6);
  ASSERT_EQ(l.weapon->GetTargetLocker()->GetLockState(), LockState::Locked);
  l.weapon->GetTriggerable()->TriggerOnce();
  auto* late = dynamic_cast<Missile*>(l.launched);
  ASSERT_NE(late, nullptr);
  // The early missile may have ended by now, so its pointer is only compared and not followed.
  EXPECT_NE(late, early);
  EXPECT_EQ(late->targetLocker->GetLockState(), LockState::Locked);
}

TEST(KitMissileWeapon, APlainProjectileIsLaunchedUnguidedWithAWarning) {
  Launcher l("Slug");
  l.weapon->GetTriggerable()->TriggerOnce();
  ASSERT_NE(l.launched, nullptr);
  // The text must match the weapon's log message exactly.
  EXPECT_TRUE(l.arena.ctx.Logged("Launched missile has no Missile component. Cannot lock onto target."));
}

/*
 * Gives missiles their guidance data at the moment of launch. Creation settles on a target locker
 * and subscribes to the launch event of the projectile units; each launch then copies the locker's
 * target and a reduced lock state onto the new missile.
 */
#include "game/vehicle_combat/weapons/MissileWeapon.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/projectiles/Missile.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"

namespace tarsk::kestrel {

void MissileWeapon::OnCreate() {
  Weapon::OnCreate();
  if (!targetLocker) targetLocker = Owner().GetComponentInChildren<radar::TargetLocker>(true);
  if (!targetLocker) targetLocker = &Owner().AddComponent<radar::TargetLocker>();
  // Units of other kinds fail the cast and are skipped, as they launch no projectile.
  for (const auto& h : weaponUnits) {
    if (auto* launcher = dynamic_cast<ProjectileWeaponUnit*>(h.Get())) {
      launcher->onProjectileLaunched.Subscribe([this](Projectile* p) { OnLaunched(p); }, this);
    }
  }
}

void MissileWeapon::OnLaunched(Projectile* projectile) {
  auto* missile = dynamic_cast<Missile*>(projectile);
  if (missile == nullptr) {
    engine::Log::Warning("Launched missile has no Missile component. Cannot lock onto target.");
    return;
  }
  const radar::TargetLocker* locker = targetLocker.Get();
  missile->SetTarget(locker != nullptr ? locker->Target() : nullptr);
  // Anything short of Locked becomes NoLock, yet the target set above is kept.
  const bool lockedOn = locker != nullptr && locker->GetLockState() == radar::LockState::Locked;
  missile->SetLockState(lockedOn ? radar::LockState::Locked : radar::LockState::NoLock);
}

}  // namespace tarsk::kestrel

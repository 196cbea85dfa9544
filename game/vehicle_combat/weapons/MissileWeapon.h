#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/weapons/Weapon.h"

namespace tarsk::kestrel {

namespace radar {
class TargetLocker;
}  // namespace radar

class Projectile;

// A missile launcher: locks its target before launch and hands target and lock to each missile it
// launches; a missile launched without a lock detonates after its no-lock lifetime.
class MissileWeapon : public Weapon {
 public:
  engine::Handle<radar::TargetLocker> targetLocker;  ///< found below it, added when missing

  radar::TargetLocker* GetTargetLocker() const { return targetLocker.Get(); }
  float Agility() const { return 0.0f; }

  void OnCreate() override;

 private:
  void OnLaunched(Projectile* projectile);
};

}  // namespace tarsk::kestrel

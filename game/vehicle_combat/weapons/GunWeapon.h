#pragma once
#include "game/vehicle_combat/weapons/Weapon.h"

namespace tarsk::kestrel {

// A gun: a weapon that can tell where to aim to meet a moving target.
class GunWeapon : public Weapon {
 public:
  // The target position itself beyond range or for an instant (hit-scan) weapon, else the
  // intercept from the weapon's position at its speed.
  engine::Vector3 GetLeadTargetPosition(const engine::Vector3& targetPosition,
                                        const engine::Vector3& targetVelocity) const;
};

}  // namespace tarsk::kestrel

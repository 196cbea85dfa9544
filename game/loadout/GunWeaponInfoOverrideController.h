#pragma once
#include "engine/scene/SceneObject.h"
#include "game/loadout/WeaponInfoOverrideController.h"
#include "game/vehicle_combat/weapons/GunWeapon.h"

namespace tarsk::kestrel {

// Weapon statistics for modules that carry a gun.
class GunWeaponInfoOverrideController : public WeaponInfoOverrideController {
 protected:
  const Weapon* FindWeapon(const engine::SceneObject& module) const override {
    return module.GetComponentInChildren<GunWeapon>(true);
  }
};

}  // namespace tarsk::kestrel

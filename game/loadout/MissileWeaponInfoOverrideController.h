#pragma once
#include "engine/scene/SceneObject.h"
#include "game/loadout/WeaponInfoOverrideController.h"
#include "game/vehicle_combat/weapons/MissileWeapon.h"

namespace tarsk::kestrel {

// Weapon statistics for modules that carry a missile launcher.
class MissileWeaponInfoOverrideController : public WeaponInfoOverrideController {
 protected:
  const Weapon* FindWeapon(const engine::SceneObject& module) const override {
    return module.GetComponentInChildren<MissileWeapon>(true);
  }
};

}  // namespace tarsk::kestrel

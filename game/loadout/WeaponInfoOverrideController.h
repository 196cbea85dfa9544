#pragma once
#include <string>
#include <vector>

#include "game/loadout/LoadoutItemInfoOverrideController.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

struct HealthType;
class Weapon;

// Shows a weapon module's statistics: SPEED in M/S, RANGE in M and, per listed health type,
// its damage per second. Values are whole numbers; an endless one (a hit-scan shot is
// instant) shows infiniteValueDisplay. The gun and missile panels differ only in the weapon
// they look for.
class WeaponInfoOverrideController : public LoadoutItemInfoOverrideController {
 public:
  struct DamageStat {
    const HealthType* healthType = nullptr;
    std::string name;  ///< shown upper-cased before " DMG"
  };

  std::string infiniteValueDisplay = "-";
  std::vector<DamageStat> damageStatsHealthTypes;

  bool ShowInfo(const LoadoutItemRef& item) override;

  /// A statistic as shown: truncated toward zero, or infiniteValueDisplay when endless or not a number.
  std::string Display(float value) const;

 protected:
  /// The weapon of the kind this panel shows, in the module's hierarchy, or nullptr.
  virtual const Weapon* FindWeapon(const engine::SceneObject& module) const = 0;
};

}  // namespace tarsk::kestrel

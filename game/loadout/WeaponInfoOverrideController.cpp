/*
 * Turns a module picked in the loadout into a filled panel. ShowInfo first resolves the item,
 * module, weapon and panel, and only then writes the texts, the icon and one row per figure;
 * FindWeapon, supplied by a subclass, decides which weapon counts. Display makes the text of a
 * figure, and the unit is appended to it afterwards.
 */
#include "game/loadout/WeaponInfoOverrideController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/LoadoutItemInfoController.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/Module.h"
#include "game/loadout/StatsInstance.h"
#include "game/vehicle_combat/weapons/Weapon.h"

namespace tarsk::kestrel {

std::string WeaponInfoOverrideController::Display(float value) const {
  if (!std::isfinite(value)) return infiniteValueDisplay;
  // Clamped first: a cast of a value beyond the integer range is undefined.
  const double clamped =
      std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  // Dropping the fraction turns 149.9 into 149 and -2.7 into -2.
  return engine::FormatInt(static_cast<std::int64_t>(std::trunc(clamped)));
}

bool WeaponInfoOverrideController::ShowInfo(const LoadoutItemRef& item) {
  if (!item.isModule || item.items == nullptr) return false;
  const LoadoutModuleItem* moduleItem = item.items->ModuleItem(item.index);
  const Module* module = item.items->ModuleOf(item.index);
  const Weapon* weapon = module != nullptr ? FindWeapon(module->Owner()) : nullptr;
  LoadoutItemInfoController* panel = ItemInfoController();
  // This method has written nothing to the panel yet, so a false return leaves its contents alone.
  if (moduleItem == nullptr || weapon == nullptr || panel == nullptr) return false;

  panel->SetLabel(item.items->ModuleLabel(item.index));
  panel->SetDescription(moduleItem->description);
  if (!moduleItem->sprites.empty()) panel->SetIcon(moduleItem->sprites.front());
  auto row = [&](const std::string& label, const std::string& value) {
    // Each call asks the panel for one more instance, and a null one drops that row while the rest
    // go on.
    if (StatsInstance* s = panel->GetStatsInstance()) s->Set(label, value);
  };
  row("SPEED", Display(weapon->Speed()) + " M/S");
  row("RANGE", Display(weapon->Range()) + " M");
  for (const DamageStat& stat : damageStatsHealthTypes) {
    row(engine::ToUpperAscii(stat.name) + " DMG", Display(weapon->Damage(stat.healthType)) + " DPS");
  }
  return true;
}

}  // namespace tarsk::kestrel

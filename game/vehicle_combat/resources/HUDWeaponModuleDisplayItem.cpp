/*
 * Adds resource readouts to the module slot: DisplayModule binds each item to the weapon's
 * handlers, and UpdateDisplay, which the base calls every frame, redraws them.
 */
#include "game/vehicle_combat/resources/HUDWeaponModuleDisplayItem.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/weapons/Weapon.h"

namespace tarsk::kestrel {

bool HUDWeaponModuleDisplayItem::CanDisplayModule(const Module* module) const {
  return module != nullptr && module->Owner().GetComponentInChildren<Weapon>(true) != nullptr;
}

void HUDWeaponModuleDisplayItem::DisplayModule(Module* module) {
  // The base goes first because it also handles null, hiding the slot and forgetting the module,
  // which leaves nothing to bind here.
  HUDModuleDisplayItem::DisplayModule(module);
  if (module == nullptr) return;
  const Weapon* weapon = module->Owner().GetComponentInChildren<Weapon>(true);
  if (weapon == nullptr) return;
  for (resource_system::UIResourceDisplayItem& item : resourceDisplayItems) {
    item.Bind(weapon->ResourceHandlers(), disableResourceDisplayIfNotFound);
  }
}

void HUDWeaponModuleDisplayItem::UpdateDisplay() {
  for (resource_system::UIResourceDisplayItem& item : resourceDisplayItems) item.UpdateDisplay();
}

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "game/vehicle_combat/resources/HUDModuleDisplayItem.h"
#include "game/vehicle_combat/resources/UIResourceDisplayItem.h"

namespace tarsk::kestrel {

// A HUD slot for a weapon module: besides its label and sprite it shows the weapon's
// ammunition, heat or energy.
class HUDWeaponModuleDisplayItem : public HUDModuleDisplayItem {
 public:
  std::vector<resource_system::UIResourceDisplayItem> resourceDisplayItems;
  bool disableResourceDisplayIfNotFound = true;

  /// Only modules that carry a weapon.
  bool CanDisplayModule(const Module* module) const override;
  void DisplayModule(Module* module) override;
  void UpdateDisplay() override;
};

}  // namespace tarsk::kestrel

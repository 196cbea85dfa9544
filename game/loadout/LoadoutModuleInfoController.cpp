/*
 * Fills the module panel from the manager's working slot, so it follows the choice being edited,
 * saved or not.
 */
#include "game/loadout/LoadoutModuleInfoController.h"

#include "game/loadout/LoadoutItemInfoOverrideController.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutManager.h"

namespace tarsk::kestrel {

void LoadoutModuleInfoController::UpdateInfo() {
  ClearStatsInstances();
  Show();
  LoadoutManager* manager = loadoutManager.Get();
  LoadoutItems* items = manager != nullptr ? manager->Items() : nullptr;
  const LoadoutSlot* working = manager != nullptr ? &manager->WorkingSlot() : nullptr;
  const int mount = manager != nullptr ? manager->SelectedModuleMountIndex() : -1;
  const LoadoutModuleItem* item = nullptr;
  std::int32_t index = -1;
  // The working slot is non-null whenever the catalogue is. With two entries in its module list
  // only mounts 0 and 1 are read; otherwise the item stays null and the panel hides.
  if (items != nullptr && working->selectedVehicleIndex >= 0 && mount >= 0 &&
      mount < static_cast<int>(working->selectedModules.size())) {
    index = working->selectedModules[static_cast<std::size_t>(mount)];
    item = items->ModuleItem(index);
  }
  if (item == nullptr) {
    Hide();
    return;
  }
  // A true result ends the update, so the default label, description and icon stay unset.
  if (OfferToOverrides({items, true, index})) return;
  SetLabel(items->ModuleLabel(index));
  SetDescription(item->description);
  if (!item->sprites.empty()) SetIcon(item->sprites.front());
}

}  // namespace tarsk::kestrel

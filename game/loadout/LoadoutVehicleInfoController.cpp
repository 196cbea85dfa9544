/*
 * Fills the vehicle panel from the manager's working slot, hiding it when the manager, catalogue
 * or vehicle item is missing.
 */
#include "game/loadout/LoadoutVehicleInfoController.h"

#include "game/loadout/LoadoutItemInfoOverrideController.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutManager.h"

namespace tarsk::kestrel {

void LoadoutVehicleInfoController::UpdateInfo() {
  ClearStatsInstances();
  Show();
  LoadoutManager* manager = loadoutManager.Get();
  LoadoutItems* items = manager != nullptr ? manager->Items() : nullptr;
  const std::int32_t index = manager != nullptr ? manager->WorkingSlot().selectedVehicleIndex : -1;
  const LoadoutVehicleItem* item = items != nullptr ? items->VehicleItem(index) : nullptr;
  if (item == nullptr) {
    Hide();
    return;
  }
  // The false marks a vehicle, where the module panel passes true. When the offer returns true,
  // the default texts stay unset.
  if (OfferToOverrides({items, false, index})) return;
  SetLabel(items->VehicleLabel(index));
  SetDescription(item->description);
}

}  // namespace tarsk::kestrel

#pragma once
#include "game/loadout/LoadoutItemInfoController.h"

namespace tarsk::kestrel {

// The panel of the working slot's vehicle; hidden when the slot has none.
class LoadoutVehicleInfoController : public LoadoutItemInfoController {
 public:
  void UpdateInfo() override;
};

}  // namespace tarsk::kestrel

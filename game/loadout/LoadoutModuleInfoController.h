#pragma once
#include "game/loadout/LoadoutItemInfoController.h"

namespace tarsk::kestrel {

// The panel of the module on the selected mount of the working slot; hidden when there is none.
class LoadoutModuleInfoController : public LoadoutItemInfoController {
 public:
  void UpdateInfo() override;
};

}  // namespace tarsk::kestrel

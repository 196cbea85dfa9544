#pragma once
#include "game/vehicle_combat/input/InputAssetInstance.h"

namespace tarsk::kestrel {

/// The loadout display camera's controls, map "Loadout Controls": Look (the mouse's delta)
/// and LookEngage (the left mouse button).
class LoadoutInputAsset : public InputAssetInstance {
 public:
  static constexpr const char* kAssetName = "LoadoutInputAsset";
  LoadoutInputAsset();

  struct LoadoutControlsActions {
    kits::InputAction* Look;
    kits::InputAction* LookEngage;
  } LoadoutControls;
};

}  // namespace tarsk::kestrel

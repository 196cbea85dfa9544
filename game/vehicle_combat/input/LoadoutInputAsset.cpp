/*
 * Resolves the two loadout camera actions in field order, Look before LookEngage.
 */
#include "game/vehicle_combat/input/LoadoutInputAsset.h"

namespace tarsk::kestrel {

LoadoutInputAsset::LoadoutInputAsset() : InputAssetInstance(kAssetName) {
  LoadoutControls = {Bind("Loadout Controls", "Look"), Bind("Loadout Controls", "LookEngage")};
}

}  // namespace tarsk::kestrel

/*
 * Fills the four control structs from the maps of one asset. Each list is positional and must
 * follow the field order in the header; a swap would still compile, since the fields are all
 * InputAction pointers. The strings are lookup keys and must match the asset's names.
 */
#include "game/vehicle_combat/input/GeneralInputAsset.h"

namespace tarsk::kestrel {

GeneralInputAsset::GeneralInputAsset() : InputAssetInstance(kAssetName) {
  const char* general = "General Controls";
  GeneralControls = {Bind(general, "Pause Menu"), Bind(general, "Use"), Bind(general, "Mouse Position"),
                     Bind(general, "Mouse Delta"), Bind(general, "Throttle")};
  const char* targeting = "Targeting Controls";
  TargetingControls = {Bind(targeting, "Target Next"), Bind(targeting, "Target Previous"),
                       Bind(targeting, "Target Nearest"), Bind(targeting, "Target Front")};
  const char* camera = "Camera Controls";
  CameraControls = {Bind(camera, "Cycle Camera View Forward"), Bind(camera, "Cycle Camera View Back"),
                    Bind(camera, "Free Look Mode")};
  const char* weapons = "Weapon Controls";
  WeaponControls = {Bind(weapons, "Fire Primary"), Bind(weapons, "Fire Secondary")};
}

}  // namespace tarsk::kestrel

/*
 * Resolves the five actions of one named map into the CharacterControls struct, in its field
 * order.
 */
#include "game/vehicle_combat/input/CharacterInputAsset.h"

namespace tarsk::kestrel {

CharacterInputAsset::CharacterInputAsset() : InputAssetInstance(kAssetName) {
  const char* map = "Character Controls";
  CharacterControls = {Bind(map, "Look"), Bind(map, "Move"), Bind(map, "Jump"), Bind(map, "Run"), Bind(map, "Use")};
}

}  // namespace tarsk::kestrel

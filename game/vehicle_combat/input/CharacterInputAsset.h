#pragma once
#include "game/vehicle_combat/input/InputAssetInstance.h"

namespace tarsk::kestrel {

/// The first-person character's and mech's controls, map "Character Controls":
/// Look and Move (2-vectors: arrows / WASD, the right / left stick), Jump, Run, Use.
class CharacterInputAsset : public InputAssetInstance {
 public:
  static constexpr const char* kAssetName = "CharacterInputAsset";
  CharacterInputAsset();

  struct CharacterControlsActions {
    kits::InputAction* Look;
    kits::InputAction* Move;
    kits::InputAction* Jump;
    kits::InputAction* Run;
    kits::InputAction* Use;
  } CharacterControls;
};

}  // namespace tarsk::kestrel

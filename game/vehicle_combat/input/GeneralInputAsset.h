/*
 * Gives input components named access to the actions of one asset, with a struct of pointers for
 * each map. The structs do not own the actions: these belong to the instance's asset or to its
 * placeholders. The constructor fills the structs by position, so a field added or moved here
 * needs the same change there.
 */
#pragma once
#include "game/vehicle_combat/input/InputAssetInstance.h"

namespace tarsk::kestrel {

/// The vehicle-combat controls in four maps: general, targeting, camera and weapons.
class GeneralInputAsset : public InputAssetInstance {
 public:
  static constexpr const char* kAssetName = "GeneralInputAsset";
  GeneralInputAsset();

  struct GeneralControlsActions {
    kits::InputAction* PauseMenu;
    kits::InputAction* Use;
    kits::InputAction* MousePosition;
    kits::InputAction* MouseDelta;
    kits::InputAction* Throttle;
  } GeneralControls;
  struct TargetingControlsActions {
    kits::InputAction* TargetNext;
    kits::InputAction* TargetPrevious;
    kits::InputAction* TargetNearest;
    kits::InputAction* TargetFront;
  } TargetingControls;
  struct CameraControlsActions {
    kits::InputAction* CycleCameraViewForward;
    kits::InputAction* CycleCameraViewBack;
    // Used as a hold: free look listens for its start and its cancel.
    kits::InputAction* FreeLookMode;
  } CameraControls;
  struct WeaponControlsActions {
    kits::InputAction* FirePrimary;
    kits::InputAction* FireSecondary;
  } WeaponControls;
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace game {
class MyCameraShake;
}

namespace tarsk::kestrel {

class TriggerablesManager;

/// The mech-battle fire buttons: while the on-screen (or mapped) button "Fire", "Fire2" or
/// "Fire3" is held, the vehicle's trigger index 0, 1 or 2 fires and the camera shakes; released,
/// that index stops. The weapon map of its asset is created but not read.
class PlayerInput_InputSystem_TriggerablesControls : public VehicleInput {
 public:
  PlayerInput_InputSystem_TriggerablesControls();

  GeneralInputAsset input;
  engine::Handle<TriggerablesManager> triggerablesManager;
  engine::Handle<game::MyCameraShake> myCameraShake;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
};

}  // namespace tarsk::kestrel

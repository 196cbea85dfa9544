/*
 * Turns mouse motion into gimbal rotation in two stages: the action's callback stores the motion
 * in look, and InputUpdate spends it on the gimbal that Initialize found.
 */
#include "game/vehicle_combat/input/PlayerInput_InputSystem_GimballedVehicleControls.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"

namespace tarsk::kestrel {

PlayerInput_InputSystem_GimballedVehicleControls::PlayerInput_InputSystem_GimballedVehicleControls() {
  UseAsset(generalInput);
  generalInput.GeneralControls.MouseDelta->OnPerformed([this](kits::InputAction& a) { look = a.ReadVector2(); });
}

bool PlayerInput_InputSystem_GimballedVehicleControls::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  gimbalController = vehicle->Owner().GetComponentInChildren<GimbalController>();
  return Report(static_cast<bool>(gimbalController), "GimbalController");
}

void PlayerInput_InputSystem_GimballedVehicleControls::InputUpdate() {
  if (GimbalController* gimbal = gimbalController.Get()) {
    // With the default sensitivity of 0.1, a motion of (20, 10) becomes Rotate(2, -1).
    gimbal->Rotate(lookSensitivity * look.x, lookSensitivity * -look.y);
  }
  // Cleared even without a gimbal; a motion left here would turn the gimbal again on the next
  // update.
  look = engine::Vector2(0.0f);
}

}  // namespace tarsk::kestrel

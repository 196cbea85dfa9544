/*
 * Finds the walking controller on the vehicle's own object at initialization, then passes the
 * state of the controls to it on each input update.
 */
#include "game/vehicle_combat/engines/PlayerFirstPersonCharacterInput.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/FirstPersonCharacterController.h"

namespace tarsk::kestrel {

bool PlayerFirstPersonCharacterInput::Initialize(Vehicle* vehicle) {
  // The base class must accept the vehicle before its owner is used here.
  if (!VehicleInput::Initialize(vehicle)) return false;
  characterController = vehicle->Owner().GetComponent<FirstPersonCharacterController>();
  return Report(static_cast<bool>(characterController), "FirstPersonCharacterController");
}

void PlayerFirstPersonCharacterInput::InputUpdate() {
  FirstPersonCharacterController* c = characterController.Get();
  if (c == nullptr) return;
  // With vertical strafing off, 0 is sent, so no earlier value lingers.
  c->SetMovementInputs(strafeHorizontalAxisInput.FloatValue(),
                       enableVerticalStrafeInput ? strafeVerticalInput.FloatValue() : 0.0f,
                       walkForwardBackwardAxisInput.FloatValue());
  // A jump is left as a pending flag on the press, while running is rewritten on every update and
  // so ends when the key is released.
  if (jumpInput.Down()) c->Jump();
  c->SetRunning(runInput.Pressed());
}

// Lists the vertical strafe input even while it is disabled; a new control has to be added here
// too.
void PlayerFirstPersonCharacterInput::CollectCustomInputs(std::vector<CustomInput*>& out) {
  out.insert(out.end(), {&walkForwardBackwardAxisInput, &strafeHorizontalAxisInput, &strafeVerticalInput, &runInput,
                         &jumpInput});
}

}  // namespace tarsk::kestrel

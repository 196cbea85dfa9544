/*
 * Drives a first-person character and its gimbal from two action assets. Callbacks store movement,
 * run and look, while a jump is passed on at once. InputUpdate() then hands the stored values
 * over; the base updates the assets before calling it, so they include this frame's input.
 */
#include "game/vehicle_combat/input/PlayerInput_InputSystem_CharacterControls.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/FirstPersonCharacterController.h"
#include "game/vehicle_combat/engines/GimbalController.h"

namespace tarsk::kestrel {

PlayerInput_InputSystem_CharacterControls::PlayerInput_InputSystem_CharacterControls() {
  UseAsset(input);
  UseAsset(generalInput);
  auto& c = input.CharacterControls;
  c.Move->OnPerformed([this](kits::InputAction& a) { movement = a.ReadVector2(); });
  c.Jump->OnPerformed([this](kits::InputAction&) {
    // The callback can fire before Initialize() has succeeded, hence the test.
    if (FirstPersonCharacterController* character = characterController.Get(); character != nullptr && initialized) {
      character->Jump();
    }
  });
  c.Run->OnPerformed([this](kits::InputAction& a) { run = a.ReadFloat(); });
  // Let go, the run ends (the press alone would leave the pilot running for good).
  c.Run->OnCanceled([this](kits::InputAction&) { run = 0.0f; });
  // Look is taken from the general asset's mouse delta, not from the character map's own Look
  // action.
  generalInput.GeneralControls.MouseDelta->OnPerformed([this](kits::InputAction& a) { look = a.ReadVector2(); });
}

bool PlayerInput_InputSystem_CharacterControls::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  characterController = vehicle->Owner().GetComponentInChildren<FirstPersonCharacterController>();
  if (FirstPersonCharacterController* character = characterController.Get()) {
    gimbalController = character->gimbalController.Get();
    // The gimbal the character names comes first; one found on the vehicle is the fallback.
    if (!gimbalController) gimbalController = vehicle->Owner().GetComponentInChildren<GimbalController>();
  }
  // Only the character decides success. A missing gimbal is allowed, and InputUpdate() then skips
  // the turning.
  return Report(static_cast<bool>(characterController), "FirstPersonCharacterController");
}

void PlayerInput_InputSystem_CharacterControls::InputUpdate() {
  if (FirstPersonCharacterController* character = characterController.Get()) {
    // The 2-vector's y goes into the third component: (0, 1) becomes (0, 0, 1).
    character->SetMovementInputs(movement.x, 0.0f, movement.y);
    // A partial press such as 0.5 does not run.
    character->SetRunning(run > 0.9f);
  }
  if (GimbalController* gimbal = gimbalController.Get()) {
    gimbal->Rotate(lookSensitivity * look.x, lookSensitivity * -look.y);
  }
  // The callback writes look only when the action performs, so without this the last motion would
  // go on turning the gimbal.
  look = engine::Vector2(0.0f);
}

}  // namespace tarsk::kestrel

/*
 * Turns the player's input actions into torso rotation and leg motion for one mech. Callbacks
 * bound in the constructor store the stick value or act on the legs at once; InputUpdate then runs
 * one torso step (automatic aim or manual look) and one leg step (follower or independent). Both
 * leg steps read the stored stick value and share one smoothed movement vector. Nothing is driven
 * until Initialize has found both the torso and the leg controller; weapons and camera target are
 * optional.
 */
#include "game/vehicle_combat/mech/JqmPlayerInput_InputSystem_MechControls.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "kits/input_actions/InputAction.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"
#include "game/vehicle_combat/mech/GimballedVehicleController.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/Weapons.h"

namespace tarsk::kestrel::mechs {

using engine::Vector2;
using engine::Vector3;

JqmPlayerInput_InputSystem_MechControls::JqmPlayerInput_InputSystem_MechControls() {
  UseAsset(mechInput);
  UseAsset(generalInput);
  auto& controls = mechInput.CharacterControls;
  // Only stored here: the leg steps read movement on each update, so the value holds until the
  // next callback.
  controls.Move->OnPerformed([this](kits::InputAction& a) { movement = a.ReadVector2(); });
  controls.Run->OnPerformed([this](kits::InputAction&) { StartRunning(); });
  controls.Run->OnCanceled([this](kits::InputAction&) { StopRunning(); });
  controls.Jump->OnPerformed([this](kits::InputAction&) { Jump(); });
  controls.Jump->OnCanceled([this](kits::InputAction&) { CancelJump(); });
}

bool JqmPlayerInput_InputSystem_MechControls::Initialize(Vehicle* vehicle) {
  // The mech left behind keeps its torso fixed to its legs.
  if (GimballedVehicleController* old = mechGimbalController.Get()) old->independentRotationEnabled = false;
  // The old torso is locked before this check, so it stays locked even when the base class refuses
  // the new vehicle.
  if (!VehicleInput::Initialize(vehicle)) return false;
  const engine::SceneObject& root = vehicle->Owner();
  mechGimbalController = root.GetComponentInChildren<GimballedVehicleController>();
  mechCharacterController = root.GetComponentInChildren<RigidbodyCharacterController>();
  weapons = root.GetComponentInChildren<Weapons>();
  cameraTarget = root.GetComponentInChildren<camera_system::CameraTarget>();
  // Torso and legs are needed together. If either is missing both handles are cleared, so the
  // guards in InputUpdate and DisableInput see no mech at all.
  if (!mechGimbalController || !mechCharacterController) {
    const char* missing = !mechGimbalController ? "GimballedVehicleController" : "RigidbodyCharacterController";
    mechGimbalController = nullptr;
    mechCharacterController = nullptr;
    return Report(false, missing);
  }
  mechGimbalController.Get()->independentRotationEnabled = true;
  return Report(true, "");
}

void JqmPlayerInput_InputSystem_MechControls::DisableInput() {
  VehicleInput::DisableInput();
  if (!mechGimbalController) return;
  if (RigidbodyCharacterController* legs = mechCharacterController.Get()) {
    // Zeroes replace the last inputs sent, because InputUpdate may not run again to change them.
    legs->SetMovementInputs(Vector3(0.0f));
    legs->SetRotationInputs(Vector3(0.0f));
  }
}

void JqmPlayerInput_InputSystem_MechControls::StartRunning() {
  // The callbacks are bound from construction on, so a press can arrive before a mech is set up or
  // after its legs are gone.
  if (RigidbodyCharacterController* legs = initialized ? mechCharacterController.Get() : nullptr) legs->SetRunning(true);
}

void JqmPlayerInput_InputSystem_MechControls::StopRunning() {
  if (RigidbodyCharacterController* legs = initialized ? mechCharacterController.Get() : nullptr) legs->SetRunning(false);
}

void JqmPlayerInput_InputSystem_MechControls::Jump() {
  RigidbodyCharacterController* legs = initialized ? mechCharacterController.Get() : nullptr;
  if (legs == nullptr) return;
  // One button does two jobs: on the ground it jumps, and a further press in the air starts the
  // jetpack. Holding the first press does not turn the jump into jetpack flight.
  if (legs->Grounded()) {
    legs->Jump();
  } else if (!legs->Jetpacking()) {
    legs->ActivateJetpack();
  }
}

void JqmPlayerInput_InputSystem_MechControls::CancelJump() {
  RigidbodyCharacterController* legs = initialized ? mechCharacterController.Get() : nullptr;
  // Letting go after a plain jump changes nothing; only a running jetpack is stopped.
  if (legs != nullptr && legs->Jetpacking()) legs->DeactivateJetpack();
}

void JqmPlayerInput_InputSystem_MechControls::InputUpdate() {
  if (!mechGimbalController || !mechCharacterController) return;
  Weapons* w = weapons.Get();
  radar::TargetSelector* selector = w != nullptr ? w->weaponsTargetSelector.Get() : nullptr;
  // AutoAim follows weapons, selector and target without checking them again, so all three must be
  // tested here.
  if (autoTarget && selector != nullptr && selector->SelectedTarget() != nullptr) {
    AutoAim();
  } else {
    ManualLook();
  }
  if (independentLegs) {
    LegIndependentMovement();
  } else {
    LegFollowerMovement();
  }
}

void JqmPlayerInput_InputSystem_MechControls::AutoAim() {
  GimballedVehicleController* torso = mechGimbalController.Get();
  const radar::Trackable* target = weapons.Get()->weaponsTargetSelector.Get()->SelectedTarget();
  Vector3 aim = weapons.Get()->GetAverageLeadTargetPosition(target->WorldBoundsCenter(), target->Velocity());
  // Aim the torso along the camera's line to the aim point, so the shots go where the view looks.
  const camera_system::CameraTarget* ct = cameraTarget.Get();
  const camera_system::CameraEntity* camera = ct != nullptr ? ct->GetCameraEntity() : nullptr;
  const GimbalController* gimbal = torso->GetGimbalController();
  if (camera != nullptr && gimbal != nullptr && gimbal->VerticalPivot() != nullptr) {
    // Shifting the aim point by pivot minus camera makes the pivot's line to it parallel to the
    // camera's line to the real point. With the pivot at height 5, the camera at 8 and the point
    // at 8, the torso aims at 5, so both lines are level.
    aim += gimbal->VerticalPivot()->GetTransform().Position() - camera->GetTransform().Position();
  }
  torso->TrackPosition(aim);
}

void JqmPlayerInput_InputSystem_MechControls::ManualLook() {
  const Vector2 a = generalInput.GeneralControls.MouseDelta->ReadVector2() * mouseLookSensitivity * lookSensitivity;
  const Vector2 b = mechInput.CharacterControls.Look->ReadVector2() * lookSensitivity;
  // Each axis takes the stronger device by itself, and a tie keeps the mouse: mouse (0.5, 0.1) and
  // stick (-0.2, 0.4) give (0.5, 0.4).
  const Vector2 taken(std::fabs(b.x) > std::fabs(a.x) ? b.x : a.x, std::fabs(b.y) > std::fabs(a.y) ? b.y : a.y);
  // The share of the remaining gap closed per call: smoothing 0 gives 1 (no lag), 1 gives a half,
  // 3 gives a quarter.
  const float s = engine::Clamp01(1.0f / (rotationSmoothing + 1.0f));
  lastHorizontalInputValue += (taken.x - lastHorizontalInputValue) * s;
  lastVerticalInputValue += (taken.y - lastVerticalInputValue) * s;
  // Pushing up looks up, which is a negative pitch on the gimbal.
  mechGimbalController.Get()->SetRotationInputs(lastHorizontalInputValue,
                                                invertVerticalInput ? lastVerticalInputValue : -lastVerticalInputValue);
}

void JqmPlayerInput_InputSystem_MechControls::LegFollowerMovement() {
  GimballedVehicleController* torso = mechGimbalController.Get();
  RigidbodyCharacterController* legs = mechCharacterController.Get();
  Vector3 m(movement.x, 0.0f, movement.y);
  // Limits a diagonal to the speed of a straight push: (1, 1) becomes about (0.71, 0.71). Shorter
  // vectors keep their length, so a light push stays slow, and zero is never normalised.
  if (glm::length(m) > 1.0f) m = glm::normalize(m);
  const float s = engine::Clamp01(1.0f / (movementSmoothing + 1.0f));
  lastMovementInputs += (m - lastMovementInputs) * s;
  const Vector3 L = lastMovementInputs;
  const float size = glm::length(L);
  const bool reversing = L.z < -0.01f;
  legs->SetReversing(reversing);

  const GimbalController* gimbal = torso->GetGimbalController();
  const engine::SceneObject* pivot = gimbal != nullptr ? gimbal->HorizontalPivot() : nullptr;
  // The stick is relative to where the torso faces, but the legs take inputs in their own axes, so
  // the direction goes from pivot to world to legs. Without a pivot it is read as a world
  // direction.
  Vector3 world = pivot != nullptr ? pivot->GetTransform().TransformDirection(L) : L;
  world = engine::Normalized(world);
  const Vector3 d = legs->GetTransform().InverseTransformDirection(world);
  // The direction was normalised on the way, so the push strength is multiplied back in.
  legs->SetMovementInputs(d * size);
  torso->independentRotationEnabled = true;

  float turn = 0.0f;
  if (size > 0.01f) {
    float x = d.x;
    float z = d.z;
    // When backing up, the legs line up their rear with the travel direction. For straight back, d
    // is (0, 0, -1); flipped, it gives an angle of 0, where the unflipped one would ask for a half
    // turn.
    if (reversing) {
      x = -x;
      z = -z;
    }
    // The signed angle in radians from the legs' forward to the travel direction, times 10: 0.1
    // radians to the right gives a turn input of 1. It shrinks to 0 as the legs come into line.
    turn = std::atan2(x, z) * 10.0f;
  }
  legs->SetRotationInputs(Vector3(0.0f, turn, 0.0f));
}

void JqmPlayerInput_InputSystem_MechControls::LegIndependentMovement() {
  GimballedVehicleController* torso = mechGimbalController.Get();
  RigidbodyCharacterController* legs = mechCharacterController.Get();
  // The sideways stick axis is left out because it steers the legs below. Any sideways part left
  // in the smoothed vector by follower mode fades out here.
  Vector3 m(0.0f, 0.0f, movement.y);
  if (glm::length(m) > 1.0f) m = glm::normalize(m);
  const float s = engine::Clamp01(1.0f / (movementSmoothing + 1.0f));
  lastMovementInputs += (m - lastMovementInputs) * s;
  const Vector3 L = lastMovementInputs;
  legs->SetReversing(L.z < 0.0f);
  // Multiplying by its own length squares the input but keeps its sign: -0.5 becomes -0.25, while
  // a full push stays 1.
  legs->SetMovementInputs(L * glm::length(L));
  torso->independentRotationEnabled = false;
  legs->SetRotationInputs(Vector3(0.0f, movement.x, 0.0f));
  if (GimbalController* gimbal = torso->GetGimbalController()) {
    // The limits are written on every call, so a changed maximum applies from the next update.
    // They are symmetric: 90 allows -90 to 90.
    gimbal->noConstraintsHorizontal = false;
    gimbal->minHorizontalPivotAngle = -maxHorizontalLookRotation;
    gimbal->maxHorizontalPivotAngle = maxHorizontalLookRotation;
    gimbal->minVerticalPivotAngle = -maxVerticalLookRotation;
    gimbal->maxVerticalPivotAngle = maxVerticalLookRotation;
  }
}

void JqmPlayerInput_InputSystem_MechControls::Validate() {
  // Keeps the divisor, smoothing plus 1, at 1 or more; a smoothing of -1 would divide by zero.
  rotationSmoothing = engine::Max(rotationSmoothing, 0.0f);
  movementSmoothing = engine::Max(movementSmoothing, 0.0f);
}

}  // namespace tarsk::kestrel::mechs

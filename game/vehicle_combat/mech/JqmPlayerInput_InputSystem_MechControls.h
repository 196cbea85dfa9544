#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/CharacterInputAsset.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::camera_system {
class CameraTarget;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {
class GimballedVehicleController;
class RigidbodyCharacterController;
class Weapons;
}  // namespace tarsk::kestrel

namespace tarsk::kestrel::mechs {

// The player's mech controls, on the player's agent: look input (or automatic aiming at the
// selected target) turns the torso, the stick walks the legs relative to the torso (legs follow)
// or as a tank (independent legs), run runs, and jump jumps on the ground and jet-packs in the air.
class JqmPlayerInput_InputSystem_MechControls : public VehicleInput {
 public:
  JqmPlayerInput_InputSystem_MechControls();

  CharacterInputAsset mechInput;
  GeneralInputAsset generalInput;
  engine::Vector2 look{0.0f};  ///< kept for the inspector; not read or written here
  engine::Vector2 movement{0.0f};
  engine::Handle<GimballedVehicleController> mechGimbalController;
  engine::Handle<RigidbodyCharacterController> mechCharacterController;
  bool independentLegs = false;
  float rotationSmoothing = 0.0f;
  float lookSensitivity = 1.0f;
  float mouseLookSensitivity = 0.05f;
  float maxHorizontalLookRotation = 90.0f;
  float maxVerticalLookRotation = 35.0f;
  bool invertVerticalInput = false;
  float lastHorizontalInputValue = 0.0f;
  float lastVerticalInputValue = 0.0f;
  float movementSmoothing = 0.0f;
  engine::Vector3 lastMovementInputs{0.0f};
  bool autoTarget = false;
  engine::Handle<Weapons> weapons;
  engine::Handle<camera_system::CameraTarget> cameraTarget;

  bool InvertVerticalInput() const { return invertVerticalInput; }
  void SetInvertVerticalInput(bool invert) { invertVerticalInput = invert; }

  void DisableInput() override;
  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
  virtual void StartRunning();
  virtual void StopRunning();
  virtual void Jump();
  virtual void CancelJump();
  virtual void LegFollowerMovement();
  virtual void LegIndependentMovement();
  /// Keeps the smoothing values at 0 or above (what editing them does).
  void Validate();

 private:
  void AutoAim();
  void ManualLook();
};

}  // namespace tarsk::kestrel::mechs

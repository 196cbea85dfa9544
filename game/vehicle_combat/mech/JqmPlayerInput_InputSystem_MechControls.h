#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/mech/MechActionReader.h"

namespace tarsk::camera_system {
class CameraTarget;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {
class GimballedVehicleController;
class RigidbodyCharacterController;
class Vehicle;
class Weapons;
}  // namespace tarsk::kestrel

namespace tarsk::kestrel::mechs {

// The player's mech controls, on the player's agent: look input (or automatic aiming at the
// selected target) turns the torso, the stick walks the legs relative to the torso (legs follow)
// or as a tank (independent legs), run runs, and jump jumps on the ground and jet-packs in the air.
class JqmPlayerInput_InputSystem_MechControls : public engine::Component {
 public:
  // Input state shared by every vehicle input.
  bool initialized = false;
  bool activateInputAtStart = true;
  bool inputEnabled = true;
  bool debugInitialization = false;
  engine::Handle<Vehicle> startingVehicle;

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
  bool InputEnabled() const { return inputEnabled; }

  virtual void EnableInput() { inputEnabled = true; }
  virtual void DisableInput();
  /// Binds to the vehicle (none unbinds); true when it has what the controls drive.
  virtual bool SetVehicle(Vehicle* vehicle);
  virtual bool Initialize(Vehicle* vehicle);
  virtual void InputUpdate();
  virtual void StartRunning();
  virtual void StopRunning();
  virtual void Jump();
  virtual void CancelJump();
  virtual void LegFollowerMovement();
  virtual void LegIndependentMovement();
  /// Keeps the smoothing values at 0 or above (what editing them does).
  void Validate();

  /// The actions of this frame, as the action maps deliver them: the handlers run, then the update.
  void HandleActions(const MechActionReader::Frame& actions);

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void AutoAim();
  void ManualLook(const MechActionReader::Frame& actions);

  MechActionReader::Frame frame_;
};

}  // namespace tarsk::kestrel::mechs

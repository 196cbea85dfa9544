#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/CharacterInputAsset.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {

class FirstPersonCharacterController;
class GimbalController;

/// A pilot on foot: Move walks, Run runs while held, Jump jumps, the mouse's motion looks round
/// on the character's gimbal.
class PlayerInput_InputSystem_CharacterControls : public VehicleInput {
 public:
  PlayerInput_InputSystem_CharacterControls();

  CharacterInputAsset input;
  GeneralInputAsset generalInput;
  engine::Handle<FirstPersonCharacterController> characterController;
  engine::Handle<GimbalController> gimbalController;
  engine::Vector2 movement{0.0f};
  engine::Vector2 look{0.0f};
  float run = 0.0f;
  float lookSensitivity = 0.1f;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
};

}  // namespace tarsk::kestrel

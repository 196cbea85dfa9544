#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {

class GimbalController;

/// Mouse look on a gimballed vehicle (a turret): the pointer's motion turns the vehicle's gimbal.
class PlayerInput_InputSystem_GimballedVehicleControls : public VehicleInput {
 public:
  PlayerInput_InputSystem_GimballedVehicleControls();

  GeneralInputAsset generalInput;
  engine::Handle<GimbalController> gimbalController;
  engine::Vector2 look{0.0f};
  float lookSensitivity = 0.1f;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
};

}  // namespace tarsk::kestrel

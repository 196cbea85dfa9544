#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/CustomInput.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {

class FirstPersonCharacterController;

// The keyboard and axis controls of a pilot on foot: walk and strafe on the movement axes
// (strafing up and down too when enabled), run while left shift is held, jump on space.
class PlayerFirstPersonCharacterInput : public VehicleInput, public CustomInputOwner {
 public:
  bool enableVerticalStrafeInput = false;
  CustomInput walkForwardBackwardAxisInput = CustomInput::ForAxis("First Person Character", "Walk", "Vertical");
  CustomInput strafeHorizontalAxisInput = CustomInput::ForAxis("First Person Character", "Strafe", "Horizontal");
  CustomInput strafeVerticalInput = CustomInput::ForAxis("First Person Character", "Strafe", "Vertical");
  CustomInput runInput{"First Person Character", "Run", "LeftShift"};
  CustomInput jumpInput{"First Person Character", "Jump", "Space"};
  engine::Handle<FirstPersonCharacterController> characterController;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
  void CollectCustomInputs(std::vector<CustomInput*>& out) override;
};

}  // namespace tarsk::kestrel

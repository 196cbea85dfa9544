#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/CustomInput.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {

class GameAgent;
class VehicleEnterExitManager;

/// Getting in and out on a key binding (F): out to the vehicle inside when there is one
/// (or first in when `prioritizeExiting` is off), else into the nearest vehicle in reach; the
/// agent then drives the vehicle it is in. Sets the enter and exit prompts from the binding.
class PlayerVehicleEnterExitInput : public VehicleInput, public CustomInputOwner {
 public:
  engine::Handle<GameAgent> gameAgent;  ///< the agent above it when unset
  bool prioritizeExiting = true;
  engine::Handle<VehicleEnterExitManager> vehicleEnterExitManager;
  bool setEnterExitPrompts = true;
  CustomInput enterExitInput{"General Vehicle Controls", "Enter/Exit Vehicle", "F"};

  /// Exits to the child or enters the first parent in reach, in the order `prioritizeExiting`
  /// says, and makes the agent enter the vehicle it ends up in. False when neither was possible.
  static bool EnterOrExit(GameAgent& agent, VehicleEnterExitManager& manager, bool prioritizeExiting);

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
  void CollectCustomInputs(std::vector<CustomInput*>& out) override { out.push_back(&enterExitInput); }
  void OnCreate() override;
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {

class GameAgent;
class VehicleEnterExitManager;

/// Getting in and out on the action map's "Use" (F, the gamepad's south button), as
/// PlayerVehicleEnterExitInput does on its key.
class PlayerInput_InputSystem_EnterExitControls : public VehicleInput {
 public:
  PlayerInput_InputSystem_EnterExitControls();

  engine::Handle<GameAgent> gameAgent;  ///< the agent above it when unset
  bool prioritizeExiting = true;
  engine::Handle<VehicleEnterExitManager> vehicleEnterExitManager;
  bool setEnterExitPrompts = true;
  GeneralInputAsset input;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
  void OnCreate() override;

 private:
  void SetPrompts();
};

}  // namespace tarsk::kestrel

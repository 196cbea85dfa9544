/*
 * Lets a player swap vehicles through the "Use" action. Binding looks up the manager on the new
 * vehicle, updates keep that manager's prompts current, and the action's callback passes agent and
 * manager to PlayerVehicleEnterExitInput::EnterOrExit, so this input and the key-bound one share
 * one rule for what a press does.
 */
#include "game/vehicle_combat/input/PlayerInput_InputSystem_EnterExitControls.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/input/PlayerVehicleEnterExitInput.h"
#include "game/vehicle_combat/input/VehicleEnterExitManager.h"

namespace tarsk::kestrel {

PlayerInput_InputSystem_EnterExitControls::PlayerInput_InputSystem_EnterExitControls() {
  UseAsset(input);
  input.GeneralControls.Use->OnPerformed([this](kits::InputAction&) {
    // Registered once at construction, before a vehicle is bound, so the binding and both handles
    // have to be checked again on each press.
    if (!CanAct()) return;
    VehicleEnterExitManager* manager = vehicleEnterExitManager.Get();
    GameAgent* agent = gameAgent.Get();
    if (manager == nullptr || agent == nullptr) return;
    SetPrompts();
    PlayerVehicleEnterExitInput::EnterOrExit(*agent, *manager, prioritizeExiting);
  });
}

void PlayerInput_InputSystem_EnterExitControls::OnCreate() {
  // An agent assigned beforehand is kept; the search only fills an empty handle.
  if (!gameAgent) gameAgent = Owner().GetComponentInParent<GameAgent>();
}

void PlayerInput_InputSystem_EnterExitControls::SetPrompts() {
  VehicleEnterExitManager* manager = vehicleEnterExitManager.Get();
  if (setEnterExitPrompts && manager != nullptr) {
    manager->SetPrompts("PRESS F / A-BUTTON TO ENTER", "PRESS F / A-BUTTON TO EXIT");
  }
}

bool PlayerInput_InputSystem_EnterExitControls::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  vehicleEnterExitManager = vehicle->Owner().GetComponentInChildren<VehicleEnterExitManager>();
  return Report(static_cast<bool>(vehicleEnterExitManager), "VehicleEnterExitManager");
}

void PlayerInput_InputSystem_EnterExitControls::InputUpdate() { SetPrompts(); }

}  // namespace tarsk::kestrel

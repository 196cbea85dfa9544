/*
 * Moves an agent between a vehicle and the one inside or around it. The static EnterOrExit holds
 * the rule and can be called without an instance; InputUpdate calls it when the bound key goes
 * down. The manager moves the vehicles first, and only then is the agent told which one it is in.
 */
#include "game/vehicle_combat/input/PlayerVehicleEnterExitInput.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/input/VehicleEnterExitManager.h"

namespace tarsk::kestrel {
namespace {

bool Exit(GameAgent& agent, VehicleEnterExitManager& manager) {
  if (!manager.CanExitToChild()) return false;
  // Read before ExitToChild, which clears manager.child.
  Vehicle* out = manager.child->GetVehicle();
  manager.ExitToChild();
  agent.EnterVehicle(out);
  return true;
}

bool Enter(GameAgent& agent, VehicleEnterExitManager& manager) {
  // Only the front of the reach list is tried: when that handle is empty, nothing is entered even
  // if later entries are alive.
  if (manager.enterableVehicles.empty() || !manager.enterableVehicles.front()) return false;
  VehicleEnterExitManager* parent = manager.enterableVehicles.front().Get();
  if (!manager.EnterParent(0)) return false;
  agent.EnterVehicle(parent->GetVehicle());
  return true;
}

}  // namespace

bool PlayerVehicleEnterExitInput::EnterOrExit(GameAgent& agent, VehicleEnterExitManager& manager,
                                              bool prioritizeExiting) {
  // The || stops at the first success, so one press never exits and enters at once.
  if (prioritizeExiting) return Exit(agent, manager) || Enter(agent, manager);
  return Enter(agent, manager) || Exit(agent, manager);
}

void PlayerVehicleEnterExitInput::OnCreate() {
  if (!gameAgent) gameAgent = Owner().GetComponentInParent<GameAgent>();
}

bool PlayerVehicleEnterExitInput::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  vehicleEnterExitManager = vehicle->Owner().GetComponentInChildren<VehicleEnterExitManager>();
  return Report(static_cast<bool>(vehicleEnterExitManager), "VehicleEnterExitManager");
}

void PlayerVehicleEnterExitInput::InputUpdate() {
  VehicleEnterExitManager* manager = vehicleEnterExitManager.Get();
  if (manager == nullptr) return;
  if (setEnterExitPrompts) {
    // Built again on each update, so the prompts follow a changed binding.
    const std::string key = enterExitInput.GetInputAsString();
    manager->SetPrompts("PRESS " + key + " TO ENTER", "PRESS " + key + " TO EXIT");
  }
  if (enterExitInput.Down()) {
    if (GameAgent* agent = gameAgent.Get()) EnterOrExit(*agent, *manager, prioritizeExiting);
  }
}

}  // namespace tarsk::kestrel

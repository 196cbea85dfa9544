/*
 * Keeps triggerObject, which the base class watches, pointed at the vehicle an agent is in.
 * OnSceneStart picks the agent, SetGameAgent moves the subscription to it, and OnVehicleEntered
 * follows its later changes of vehicle.
 */
#include "game/vehicle_combat/objectives/GameAgentTrigger.h"

#include "game/vehicle_combat/GameAgentManager.h"

namespace tarsk::kestrel {

void GameAgentTrigger::OnSceneStart() {
  // A set agent wins, and focus changes are then not followed.
  if (GameAgent* agent = triggerGameAgent.Get()) {
    SetGameAgent(agent);
    return;
  }
  GameAgentManager* manager = GameAgentManager::Instance();
  if (!useFocusedGameAgent || manager == nullptr) return;
  SetGameAgent(manager->FocusedGameAgent());
  manager->onFocusedGameAgentChanged.Subscribe([this](GameAgent* agent) { SetGameAgent(agent); }, this);
}

void GameAgentTrigger::SetGameAgent(GameAgent* agent) {
  // Must come before the token is overwritten; otherwise the old agent's vehicle changes would
  // still replace triggerObject.
  if (GameAgent* old = watchedAgent_.Get()) old->onVehicleChanged.Unsubscribe(vehicleToken_);
  vehicleToken_ = 0;
  triggerObject.Reset();
  watchedAgent_ = agent;
  if (agent == nullptr) return;
  // The subscription below reports later changes only, so the current vehicle is read directly.
  if (Vehicle* v = agent->GetVehicle()) triggerObject = &v->Owner();
  vehicleToken_ = agent->onVehicleChanged.Subscribe([this](Vehicle* v) { OnVehicleEntered(v); }, this);
}

void GameAgentTrigger::OnVehicleEntered(Vehicle* vehicle) {
  if (vehicle != nullptr) {
    triggerObject = &vehicle->Owner();
  } else {
    triggerObject.Reset();
  }
}

}  // namespace tarsk::kestrel

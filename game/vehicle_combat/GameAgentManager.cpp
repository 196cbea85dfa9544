/*
 * Holds the focused agent and passes on its vehicle changes. SetFocusedGameAgent moves the
 * vehicleToken_ subscription to the new agent, then raises the agent event before the vehicle
 * event, so vehicle listeners already find the new focus. OnSceneStart leaves a focus that was set
 * earlier alone.
 */
#include "game/vehicle_combat/GameAgentManager.h"

#include "engine/scene/World.h"

namespace tarsk::kestrel {

engine::Handle<GameAgentManager> GameAgentManager::instance_;

void GameAgentManager::OnCreate() {
  if (instance_ && instance_.Get() != this) {
    engine::Destroy(&Owner());
    return;
  }
  instance_ = this;
}

void GameAgentManager::OnDestroyed() {
  // A duplicate manager is not the registered one, so its end must leave the first manager's
  // handle in place.
  if (instance_.Get() == this) instance_.Reset();
}

void GameAgentManager::OnSceneStart() {
  if (focusedGameAgent_ || !focusFirstPlayerAgent) return;
  for (GameAgent* agent : engine::FindObjectsOfType<GameAgent>()) {
    if (agent->isPlayer) {
      SetFocusedGameAgent(agent);
      return;
    }
  }
}

Vehicle* GameAgentManager::FocusedVehicle() const {
  GameAgent* agent = focusedGameAgent_.Get();
  return agent != nullptr ? agent->GetVehicle() : nullptr;
}

void GameAgentManager::SetFocusedGameAgent(GameAgent* agent) {
  if (focusedGameAgent_.Get() == agent) return;
  if (GameAgent* old = focusedGameAgent_.Get()) old->onVehicleChanged.Unsubscribe(vehicleToken_);
  vehicleToken_ = 0;
  focusedGameAgent_ = agent;
  if (agent != nullptr) {
    vehicleToken_ = agent->onVehicleChanged.Subscribe([this](Vehicle* v) { onFocusedVehicleChanged.Invoke(v); }, this);
  }
  onFocusedGameAgentChanged.Invoke(agent);
  onFocusedVehicleChanged.Invoke(FocusedVehicle());
}

}  // namespace tarsk::kestrel

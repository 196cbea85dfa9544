#include "game/vehicle_combat/effects/KqdRumbleManager.h"

#include "engine/scene/World.h"

namespace tarsk::effects {

void KqdRumbleManager::OnCreate() { RumbleManager::OnCreate(); }

// At scene start rather than creation: the agents are all there and switched on by then.
void KqdRumbleManager::OnSceneStart() {
  if (Instance() != this) return;
  if (!listener && !listenerGameAgent && setFirstPlayerAsListener) {
    for (kestrel::GameAgent* agent : engine::FindObjectsOfType<kestrel::GameAgent>()) {
      if (agent->isPlayer) {
        listenerGameAgent = agent;
        break;
      }
    }
  }
  if (kestrel::GameAgent* agent = listenerGameAgent.Get()) SetListener(agent);
}

void KqdRumbleManager::SetListener(kestrel::GameAgent* agent) {
  listenerGameAgent = agent;
  if (agent == nullptr) return;
  // An agent listened to before keeps its subscription; each agent is subscribed once.
  agent->onVehicleChanged.UnsubscribeOwner(this);
  agent->onVehicleChanged.Subscribe(
      [this, agent](kestrel::Vehicle* v) {
        if (listenerGameAgent.Get() == agent) SetListener(v);
      },
      this);
  if (kestrel::Vehicle* v = agent->GetVehicle()) SetListener(v);
}

void KqdRumbleManager::SetListener(kestrel::Vehicle* vehicle) {
  listener = vehicle != nullptr ? &vehicle->Owner() : nullptr;
}

}  // namespace tarsk::effects

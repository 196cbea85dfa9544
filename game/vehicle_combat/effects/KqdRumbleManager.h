#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/effects/RumbleManager.h"

namespace tarsk::effects {

// A rumble manager whose listener is the vehicle an agent (normally the player) is in, followed
// from vehicle to vehicle.
class KqdRumbleManager : public RumbleManager {
 public:
  engine::Handle<kestrel::GameAgent> listenerGameAgent;
  bool setFirstPlayerAsListener = true;

  kestrel::GameAgent* ListenerGameAgent() const { return listenerGameAgent.Get(); }
  /// Listens from this agent's vehicle, now and whenever it enters another.
  void SetListener(kestrel::GameAgent* agent);
  void SetListener(kestrel::Vehicle* vehicle);
  using RumbleManager::SetListener;

  void OnCreate() override;
  void OnSceneStart() override;
};

}  // namespace tarsk::effects

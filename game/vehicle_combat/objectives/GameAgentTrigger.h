#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/objectives/ObjectTrigger.h"

namespace tarsk::kestrel {

// A trigger that watches whatever vehicle an agent is in: a set agent, or else the scene's
// focused one, followed as the focus changes.
class GameAgentTrigger : public ObjectTrigger {
 public:
  engine::Handle<GameAgent> triggerGameAgent;
  bool useFocusedGameAgent = true;

  /// Stops following the previous agent and watches this one's vehicle (none: nothing).
  void SetGameAgent(GameAgent* agent);

  void OnSceneStart() override;

 private:
  void OnVehicleEntered(Vehicle* vehicle);
  engine::Handle<GameAgent> watchedAgent_;
  Event<Vehicle*>::Token vehicleToken_ = 0;
};

}  // namespace tarsk::kestrel

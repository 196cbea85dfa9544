#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"

namespace tarsk::kestrel {

// The scene's focused agent (the one the player sees through) and the vehicle it is in, for the
// pieces that follow "the player's vehicle" whichever it is: cameras, triggers, rumble. The first
// manager of a scene is `Instance`; a later one destroys its own object.
class GameAgentManager final : public engine::Component {
 public:
  /// When no agent is focused at scene start, the first player agent in the scene is.
  bool focusFirstPlayerAgent = true;
  Event<GameAgent*> onFocusedGameAgentChanged;
  /// The focused agent entered a vehicle, left it (none), or another agent was focused.
  Event<Vehicle*> onFocusedVehicleChanged;

  static GameAgentManager* Instance() { return instance_.Get(); }

  GameAgent* FocusedGameAgent() const { return focusedGameAgent_.Get(); }
  Vehicle* FocusedVehicle() const;
  /// Follows this agent (none clears the focus); raises both events when it changes.
  void SetFocusedGameAgent(GameAgent* agent);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroyed() override;

 private:
  static engine::Handle<GameAgentManager> instance_;
  engine::Handle<GameAgent> focusedGameAgent_;
  Event<Vehicle*>::Token vehicleToken_ = 0;
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/messaging/Event.h"
#include "engine/scene/Component.h"

namespace game {

// On a trigger volume: the player's form entering it runs GameOverEvent (the scene decides
// what that is; usually the level's failure).
class GameOverTrigger : public engine::Component {
 public:
  engine::Event<> GameOverEvent;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

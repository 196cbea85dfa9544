#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/session/playerstate.h"

namespace game {

// Shows its target only while the player is in one form. The truck and the car share one
// canvas, but only the car unfolds into the flying car, so its button hides in the truck.
class ShowInForm : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;
  playerstate form = playerstate::car;

  void OnActivate() override { Apply(); }
  void OnFrame() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game

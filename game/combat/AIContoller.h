#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// The city traffic controller: names the player the city is built around. The last one
// created is the manager.
class AIContoller : public engine::Component {
 public:
  static engine::Handle<AIContoller> manager;

  engine::Handle<engine::SceneObject> player;  ///< the object whose transform the city follows
  int humans = 0;
  int vehicles = 0;
  int dragons = 0;

  void OnCreate() override { manager = this; }
};

}  // namespace game

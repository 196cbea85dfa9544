#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// The robot's super powers. The session reads the two arm mini guns, which the gun-war mode
// hides; the powers themselves come later.
class PowersHandler : public engine::Component {
 public:
  static engine::Handle<PowersHandler> Instance;

  engine::Handle<engine::SceneObject> playerMiniGunRight;
  engine::Handle<engine::SceneObject> playerMiniGunLeft;

  void OnCreate() override { Instance = this; }
};

}  // namespace game

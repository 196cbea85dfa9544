#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Switches a scene's root content on as soon as the scene is created, before any other
// component's scene start, so the content can be kept inactive in the builder.
class StartGame : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> Game;

  void OnCreate() override;
};

}  // namespace game

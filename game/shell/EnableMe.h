#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Same job as StartGame under another name: activates `game` on creation.
class EnableMe : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> game;

  void OnCreate() override;
};

}  // namespace game

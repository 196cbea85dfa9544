#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Swaps the live garage in for the static one (and its camera) while its object is shown.
class MainMenuEnable : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> liveGarage, garage, garageCam;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Apply(bool live);
};

}  // namespace game

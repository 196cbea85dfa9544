#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Switches on a gameplay scene's robot content for the modes that use it (0, 1, 3, 4).
class EnableModeGame : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> robotGame;
  std::vector<engine::Handle<engine::SceneObject>> highwayRacerGame;  ///< not used by the code

  void OnActivate() override;
};

}  // namespace game

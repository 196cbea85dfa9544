#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// On the level-complete panel: the very first time a device shows it, the first-session button
// set (and the key "FirstSession" is written); every time after, even after a restart of the
// app, the common set.
class LevelCompleteBtnManager : public engine::Component {
 public:
  static constexpr const char* kFirstSessionKey = "FirstSession";

  engine::Handle<engine::SceneObject> firstSessionBtnPanel;
  engine::Handle<engine::SceneObject> commonBtnPanel;

  void OnActivate() override;
};

}  // namespace game

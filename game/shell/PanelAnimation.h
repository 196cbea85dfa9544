#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Shows a popup with its in-animation: a short pop from slightly smaller to full size, on
// real time so it also plays behind paused screens.
class PanelAnimation {
 public:
  static void ShowIn(engine::SceneObject& panel);
};

}  // namespace game

#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// The level's settings: a button beside the pause button opens a panel with the look
// sensitivity slider and a Close button.
class SettingsPanel {
 public:
  static void Build(engine::SceneObject& canvas, engine::SceneObject& hud);
};

}  // namespace content

#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// The level's settings: a button in the pause panel's column opens a panel, drawn over the
// pause panel, with the look sensitivity slider and a Close button.
class SettingsPanel {
 public:
  static void Build(engine::SceneObject& canvas, engine::SceneObject& pauseColumn);
};

}  // namespace content

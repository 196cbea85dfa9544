#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The end-of-level screen of a won level, on the city's canvas: the victory panel with the
// level's figures and the 1000-coin video, the complete panel whose reward rows come in one
// after the other with the offer to double the reward, the panel offering a robot set to try,
// the coin balance in its top bar, and the way on (next level, restart, home, modes) beside
// them all along.
class VictoryScreen {
 public:
  static void Build(engine::SceneObject& canvas, game::MainManager& main);
};

}  // namespace content

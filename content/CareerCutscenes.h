#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The intro cutscenes of the first three career levels: a camera flight over the level's part
// of the city while an enemy dropship comes in, with the level's name and captions between
// black bars, and a Skip button (or Escape) that ends it. The TimelineController plays the one
// of the level being played before the robot is put down.
class CareerCutscenes {
 public:
  static constexpr double kLength = 9.0;  ///< seconds each runs unskipped

  static void Build(engine::Scene& scene, engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content

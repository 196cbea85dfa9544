#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The city's camera feel and small moving things: the robot's camera locks behind it while it
// runs and frees while the player drags; the victory view orbits the winner by drag; fans and turbine vents turn on the roofs, the
// victory light fades up, the sports car draws tail-light streaks, the loading screen's ring
// fills and empties, and developers get a frame counter.
class CityDecor {
 public:
  // After the forms, the cameras, the victory staging and the HUD are built.
  static void Build(engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content

#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The sky over the city that a level opens in: three airplane rigs circling over the robot's
// start (each carrying the garage's aircraft, the chosen one shown, with the robot on board),
// the triggers on their way that offer the dive or make it, the one below that opens a chute
// still packed, the clouds, the parachute with its cloth canopy and lines, the dive HUD, and
// the street props that come out after the landing. Built after the HUD and the levels, as it
// reads the robot's start and the game canvas.
class CitySkyDive {
 public:
  static void Build(engine::Scene& scene, engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content

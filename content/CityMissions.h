#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The city's mission offers and hazards. Three mission markers, each asking for a form (the
// robot, the monster truck, the dragon) and a points target, open the HUD's offer when a form
// enters them; "Not now" rests the marker for 5 s. Two hazards in the park fail the level: a
// sinkhole and a sparking transformer.
class CityMissions {
 public:
  // After the forms and the HUD are built.
  static void Build(engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content

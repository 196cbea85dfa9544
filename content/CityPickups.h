#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// What lies on the city's streets for the player to take: coins in trails, a few diamonds, the
// mini-gun power-ups, and the coin bonus over each ramp. Every player form collects them; the
// robot also gets the power-up's mini gun and its bar on the HUD.
class CityPickups {
 public:
  // After the forms, the ramps and the HUD are built.
  static void Build(engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content

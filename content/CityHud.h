#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The city's screen, wired to its session controller: the HUD (status, map, pause, the
// controls of each form, the flight hints and the flashes), the objective panel, the pause,
// end, mission and loading panels, and the banner's strip above them.
class CityHud {
 public:
  static void Build(engine::Scene& scene, game::MainManager& main);
};

}  // namespace content

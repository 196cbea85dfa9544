#pragma once

namespace engine {
class Scene;
}

namespace content {

// Build index 1: the main menu with every screen, the garage stage with its robots, aircraft
// and parachutes, and the menu's popups.
class MainMenuScene {
 public:
  static constexpr int kCareerLevels = 10;
  static void Build(engine::Scene& scene);
};

}  // namespace content

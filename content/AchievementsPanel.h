#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class MainMenuManager;
class VCContainer;
}  // namespace game

namespace content {

// The menu's achievements screen with its second tab, the video reward cards; the main panel's
// button that opens it; the wait, success and no-video popups of the cards. Built before the
// menu's popups.
class AchievementsPanel {
 public:
  static game::VCContainer& Build(engine::SceneObject& canvas, engine::SceneObject& mainMenu,
                                  game::MainMenuManager& menu);
};

}  // namespace content

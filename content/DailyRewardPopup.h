#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class DailyReward;
class MainMenuManager;
}  // namespace game

namespace content {

// The menu's daily-reward calendar: the seven-day screen, the pop-up on the main panel when a
// day comes due, the short confirmation after a claim, and the main panel's button that opens
// the calendar. Built before the menu's popups, so these draw over it.
class DailyRewardPopup {
 public:
  static game::DailyReward& Build(engine::SceneObject& canvas, engine::SceneObject& mainMenu,
                                  game::MainMenuManager& menu);
};

}  // namespace content

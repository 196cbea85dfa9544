#pragma once

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {
class MainMenuManager;
class PlayerSelection;
}  // namespace game

namespace content {

// The main menu's popups, drawn over its screens: mode and level unlocks, rewards, buying a
// robot, aircraft and parachute offers, quitting, rating, and the first-play help.
class MenuPopups {
 public:
  // The buttons and the panel of the screens that open popups.
  struct Openers {
    engine::Button& unlockSurvival;
    engine::Button& unlockGunWar;
    engine::SceneObject& mainMenu;  ///< carries the first-play help
  };
  static void Build(engine::SceneObject& canvas, game::MainMenuManager& menu, game::PlayerSelection& selection,
                    const Openers& openers);

  // A button listener that shows or hides a panel (the scene's own wiring, no game code).
  static void OnClickShow(engine::Button& button, engine::SceneObject& target, bool shown);
};

}  // namespace content

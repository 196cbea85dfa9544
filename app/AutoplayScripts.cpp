#include "app/Autoplay.h"

namespace app {

std::vector<std::string> AutoplayScriptNames() { return {"idle", "menu-to-level"}; }

std::vector<AutoplayStep> AutoplayScript(const std::string& name) {
  using K = AutoplayStep::Kind;
  if (name == "idle") {
    // Watches the build list start and quits: the smallest end-to-end run.
    return {{K::Say, "watching the first scene", 0.0}, {K::Wait, "", 2.0}, {K::Quit, "", 0.0}};
  }
  if (name == "menu-to-level") {
    // Splash, then the menu's screens in the order a new player meets them, into level 1.
    return {
        {K::Say, "splash", 0.0},
        {K::WaitFor, "PlayButton", 15.0},
        {K::Say, "main menu", 0.0},
        {K::Click, "PlayButton", 2.0},
        {K::Say, "mode selection: career", 0.0},
        {K::Click, "ModeButton0", 2.0},
        {K::Click, "SelectModeButton", 2.0},
        {K::Say, "level selection: level 1", 0.0},
        {K::Click, "LevelButton1", 2.0},
        {K::Click, "SelectLevelButton", 2.0},
        {K::Say, "garage: robot", 0.0},
        {K::Click, "RobotSelectButton", 2.0},
        {K::Say, "garage: aircraft", 0.0},
        {K::Click, "AircraftNextButton", 2.0},
        {K::Say, "garage: parachute", 0.0},
        {K::Click, "ParachutePlayButton", 2.0},
        {K::Say, "loading the level", 0.0},
        {K::WaitFor, "HomeButton", 10.0},
        {K::Say, "level 1 reached", 0.0},
        {K::Wait, "", 1.0},
        {K::Quit, "", 0.0},
    };
  }
  return {};
}

}  // namespace app

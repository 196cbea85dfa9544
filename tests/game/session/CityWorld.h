#pragma once
#include <memory>
#include <string>

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/session/MainManager.h"
#include "game/session/TimelineController.h"
#include "game/shell/SessionHandOver.h"
#include "tests/content/MenuWorld.h"

namespace session_testing {

// The real build list with the menu's hand-over (SessionHandOver) already made: mode, level, robot model and
// skin, then the city (or winter) scene loaded the way the menu loads it.
class CityWorld {
 public:
  struct Choice {
    int mode = 0;
    int level = 0;
    int model = 0;
    int skin = 0;
  };

  explicit CityWorld(Choice choice, std::shared_ptr<engine::PersistentStore> store = nullptr)
      : menu(std::move(store), 1, true) {
    game::SessionHandOver::Hand({choice.mode, choice.level, choice.model, choice.skin}, menu.Store());
    Runtime().Scenes().Load(choice.mode == 4 ? 6 : 2);
    menu.ctx.StepFrames(2);
  }

  engine::Runtime& Runtime() { return menu.ctx.runtime(); }
  game::MainManager& Main() { return *game::MainManager::instance; }
  // Past the intro: the robot is down and the mode is set up. The first career levels' intro
  // cutscene is skipped when the intro's own hold would end, so every level lands alike.
  void Land() {
    menu.ctx.Simulate(1.0);
    if (game::TimelineController* timeline = game::TimelineController::instance.Get()) timeline->SkipCutscene();
    menu.ctx.Simulate(0.3);
  }
  void Simulate(double seconds) { menu.ctx.Simulate(seconds); }
  void Frames(int n) { menu.ctx.StepFrames(static_cast<std::uint64_t>(n)); }
  void PressKey(const std::string& key) {
    engine::InputState& in = engine::InputState::Current();
    in.BeginFrame();
    in.PressKey(key);
    Frames(1);
    in.BeginFrame();
    in.ReleaseKey(key);
    Frames(1);
  }
  // Lets a transition object play to its end.
  void FinishTransition() { Simulate(1.0); }
  bool Shown(const std::string& path) const { return menu.Shown(path); }
  std::string Text(const std::string& path) const { return menu.Text(path); }
  int Int(const std::string& key, int def = 0) const { return menu.Int(key, def); }

  shell_testing::MenuWorld menu;
};

}  // namespace session_testing

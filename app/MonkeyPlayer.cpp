#include "app/MonkeyPlayer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/session/MainManager.h"

namespace app {

namespace {
constexpr double kPressEvery = 0.35;  // seconds of game clock between presses
constexpr int kGridColumns = 48, kGridRows = 27;
const char* const kMoveKeys[] = {"W", "A", "S", "D", "Space", "T", "Y"};

const char* FormName(game::playerstate form) {
  switch (form) {
    case game::playerstate::robot: return "robot";
    case game::playerstate::monsterTruck: return "monsterTruck";
    case game::playerstate::dragon: return "dragon";
    case game::playerstate::car: return "car";
    case game::playerstate::flyingCar: return "flyingCar";
    case game::playerstate::octopus: return "octopus";
    case game::playerstate::Dino: return "Dino";
  }
  return "?";
}

// Leaving the game would end the run early; everything else is fair game.
bool LeavesTheGame(const std::string& name) {
  return name.find("Exit") != std::string::npos || name.find("Quit") != std::string::npos;
}
// Ways off the current screen are taken less often, so a screen gets played before it is left.
bool LeavesTheScreen(const std::string& name) {
  return name.find("Home") != std::string::npos || name.find("Back") != std::string::npos ||
         name.find("Pause") != std::string::npos;
}
}  // namespace

MonkeyPlayer::MonkeyPlayer(std::uint64_t seed, double seconds, std::function<bool()> obstacle)
    : random_(seed), obstacle_(std::move(obstacle)), seconds_(seconds) {}

bool MonkeyPlayer::PressSomething() {
  // What a finger could reach now: probe the screen on a grid and keep the distinct buttons.
  engine::UiSystem& ui = engine::UiSystem::Current();
  const engine::InputState& input = engine::InputState::Current();
  const float w = static_cast<float>(std::max(input.ScreenWidth(), 1));
  const float h = static_cast<float>(std::max(input.ScreenHeight(), 1));
  std::vector<engine::Button*> reachable;
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const engine::Vector2 at((static_cast<float>(column) + 0.5f) * w / kGridColumns,
                               (static_cast<float>(row) + 0.5f) * h / kGridRows);
      auto* button = dynamic_cast<engine::Button*>(ui.HitTest(at));
      if (button == nullptr || LeavesTheGame(button->Owner().Name())) continue;
      if (std::find(reachable.begin(), reachable.end(), button) == reachable.end()) reachable.push_back(button);
    }
  }
  if (reachable.empty()) return false;
  std::vector<engine::Button*> staying;
  for (engine::Button* b : reachable) {
    if (!LeavesTheScreen(b->Owner().Name())) staying.push_back(b);
  }
  // Three presses in four stay on the screen when it offers anything else; when it offers only
  // a way off, the bot mostly waits a moment (panels time out, controls come up).
  const bool stay = std::uniform_int_distribution<int>(0, 3)(random_) != 0;
  if (stay && staying.empty()) return false;
  const std::vector<engine::Button*>& from = stay ? staying : reachable;
  engine::Button* button = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  const std::string name = button->Owner().Name();
  if (!ui.Click(button->Owner())) return false;
  engine::Log::Info("[monkey] pressed " + name);
  ++presses_;
  return true;
}

void MonkeyPlayer::ReportForm() {
  game::MainManager* session = game::MainManager::instance.Get();
  const int form = session != nullptr ? static_cast<int>(session->currentState) : -1;
  if (form == form_) return;
  form_ = form;
  if (session != nullptr) engine::Log::Info(std::string("[monkey] form: ") + FormName(session->currentState));
}

void MonkeyPlayer::OnInput() {
  if (done_) return;
  engine::Runtime& runtime = engine::Runtime::Current();
  const double now = runtime.TimeNow().realTime;
  engine::InputState& input = engine::InputState::Current();
  ReportForm();
  if (now >= seconds_) {
    done_ = true;
    std::string form = "none";
    if (game::MainManager* session = game::MainManager::instance.Get()) form = FormName(session->currentState);
    engine::Log::Info("[monkey] " + std::to_string(presses_) + " presses in " + std::to_string(static_cast<int>(seconds_)) +
                      " s; form in play: " + form + "; quitting");
    runtime.RequestQuit();
    return;
  }
  // A held key stays down until its time is up, like a thumb on a stick.
  if (!heldKey_.empty() && now >= holdUntil_) {
    input.ReleaseKey(heldKey_);
    heldKey_.clear();
  }
  if (now < nextPress_) return;
  nextPress_ = now + kPressEvery;
  if (obstacle_ && obstacle_()) return;
  std::uniform_int_distribution<int> coin(0, 3);
  if (coin(random_) == 0 && heldKey_.empty()) {
    std::uniform_int_distribution<std::size_t> key(0, std::size(kMoveKeys) - 1);
    heldKey_ = kMoveKeys[key(random_)];
    holdUntil_ = now + 1.5;
    input.PressKey(heldKey_);
    engine::Log::Info("[monkey] holds " + heldKey_);
    ++presses_;
    return;
  }
  PressSomething();
}

}  // namespace app

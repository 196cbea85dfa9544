/*
 * Writes a bot's stick and key requests into the shared input state, remembering what it changed
 * so LetGo can undo just that.
 */
#include "app/BotHands.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace app {

void BotHands::SetSticks(const engine::Vector2& move, const engine::Vector2& look) {
  engine::InputState& input = engine::InputState::Current();
  if (!padTaken_) {
    // Read once per takeover: a later call would see the true written below and lose the real
    // state.
    padWasConnected_ = input.GamepadConnected();
    padTaken_ = true;
  }
  input.SetGamepadConnected(true);
  input.SetGamepadAxis(0, std::clamp(move.x, -1.0f, 1.0f));
  input.SetGamepadAxis(1, std::clamp(move.y, -1.0f, 1.0f));
  input.SetGamepadAxis(2, look.x);
  input.SetGamepadAxis(3, look.y);
}

void BotHands::HoldKey(const std::string& key, bool held) {
  // An unseen key starts as false, so releasing one never pressed here stops at the next line.
  bool& was = held_[key];
  if (was == held) return;
  was = held;
  engine::InputState& input = engine::InputState::Current();
  if (held) {
    input.PressKey(key);
  } else {
    input.ReleaseKey(key);
  }
}

bool BotHands::Holding(const std::string& key) const {
  const auto it = held_.find(key);
  return it != held_.end() && it->second;
}

void BotHands::LetGo() {
  engine::InputState& input = engine::InputState::Current();
  for (auto& [key, held] : held_) {
    if (held) input.ReleaseKey(key);
    held = false;
  }
  // Without a takeover there is no saved state, so the pad stays untouched.
  if (!padTaken_) return;
  for (int axis = 0; axis < 4; ++axis) input.SetGamepadAxis(axis, 0.0f);
  input.SetGamepadConnected(padWasConnected_);
  padTaken_ = false;
}

}  // namespace app

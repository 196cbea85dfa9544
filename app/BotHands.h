#pragma once
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace app {

// A bot's hands on the player's controls: the gamepad it takes over (given back connected or not,
// as it was found) and the keys it holds down. The bots play through these as a player would.
class BotHands {
 public:
  // The left stick moves, the right stick looks; taking the pad on first use.
  void SetSticks(const engine::Vector2& move, const engine::Vector2& look = engine::Vector2(0.0f));
  // Presses or lets go of a key; only a change reaches the input state.
  void HoldKey(const std::string& key, bool held);
  bool Holding(const std::string& key) const;
  // Every key up, the sticks centred and the pad back as it was.
  void LetGo();

 private:
  std::map<std::string, bool> held_;
  bool padTaken_ = false;
  bool padWasConnected_ = false;
};

}  // namespace app

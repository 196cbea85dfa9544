#pragma once
#include <string>

#include "app/BotHands.h"
#include "engine/core/Math.h"

namespace tarsk::kestrel {
class Vehicle;
}  // namespace tarsk::kestrel

namespace app {

// A player in the mech battle with a gamepad and the fire keys, and nothing else: each frame it
// finds its own mech and the nearest live mech of the other team, turns the torso after it on
// the right stick, walks in to fighting range on the left stick (backing off when too close),
// and holds the gun and cannon keys while the target is in its sights. It reads the scene but
// changes nothing in it: everything goes through the input state, so the game treats it as any
// player. While its mech is down it lets go and waits for the respawn.
class MechBattleBot {
 public:
  void Frame(double now);
  void LetGo();

  /// "12.0 s in the fight, 7 s firing".
  std::string Summary(double now) const;
  /// The result panel's scores as the player reads them, one line per row.
  static std::string Scoreboard();

 private:
  void SetSticks(const engine::Vector2& move, const engine::Vector2& look);
  void HoldKey(const std::string& key, bool held);

  BotHands hands_;
  double start_ = -1.0;
  double lastFrame_ = -1.0;
  double firingSeconds_ = 0.0;
  const tarsk::kestrel::Vehicle* target_ = nullptr;  ///< compared only, never followed
};

}  // namespace app

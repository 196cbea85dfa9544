#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The line that says how a two-sided match stands for the player's side: "Losing" while it is
// behind, "Winning" otherwise (a tie counts as winning, as the match's end does).
class WinningLosingText : public engine::Component {
 public:
  engine::Handle<engine::Text> text;  ///< unset: the text on this object

  void Show(int playerScore, int enemyScore);
  static const char* For(int playerScore, int enemyScore) { return playerScore < enemyScore ? "Losing" : "Winning"; }

  void OnCreate() override;
};

}  // namespace game

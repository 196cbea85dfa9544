#pragma once
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One row of the achievements screen, with what its claim pays.
struct AchievementsDone {
  enum class Payout { Coins, Diamonds, VC };

  std::string Name;
  engine::Handle<engine::Text> AchievementsdoneText;  ///< progress, or "Claimed"
  engine::Handle<engine::Button> ClaimButton;
  engine::Handle<engine::Image> FillBar;
  Payout payout = Payout::Coins;
  int rewardAmount = 0;
};

}  // namespace game

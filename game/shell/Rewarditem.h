#pragma once
#include <string>

namespace game {

// One day slot of the daily-reward calendar, as configured in the scene.
struct Rewarditem {
  std::string rewardName;   ///< shown under the slot
  std::string rewardicons;  ///< sprite name
  bool isCash = false;      ///< pays coins
  bool isGems = false;      ///< pays diamonds
  int index = 0;            ///< not used
  int cashReward = 0;       ///< amount, coins or diamonds
};

}  // namespace game

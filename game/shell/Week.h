#pragma once
#include <vector>

#include "game/shell/Rewarditem.h"

namespace game {

// A table of day slots for the daily-reward calendar.
struct Week {
  std::vector<Rewarditem> Rewarditems;
};

}  // namespace game

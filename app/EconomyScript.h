#pragma once
#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace app {

// The economy from a fresh store: the daily reward, the video-coin videos, career level 1 won
// and its reward doubled, an achievement claimed and a robot bought with what was earned, the
// balances printed at each step.
std::vector<AutoplayStep> EconomyScript();

// One log line with the balances as the store holds them now.
void LogBalances(const std::string& label);
// True while the store holds no progress yet (no balance, no level, no robot bought).
bool StoreIsFresh();

}  // namespace app

#pragma once
#include <vector>

#include "app/Autoplay.h"

namespace app {

// From the main menu into the mech battle: mode 5, the loadout menu (the heavy mech, fitted with
// the autocannon on its right arm and the shield on its shoulders), the mission's countdown, the
// whole match played with the mech's controls, the scoreboard printed, and Home.
std::vector<AutoplayStep> MechBattleScript();

}  // namespace app

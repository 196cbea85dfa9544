#pragma once
#include <vector>

#include "app/Autoplay.h"

namespace app {

// The mech loadout menu (start it with --scene 20): looks at both vehicles, fits the heavy
// mech's right arm with the autocannon and its shoulders with the shield, and starts the
// mission, which writes SavedLoadout.json in the data folder.
std::vector<AutoplayStep> LoadoutScript();

}  // namespace app

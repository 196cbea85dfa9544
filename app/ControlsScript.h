#pragma once
#include <vector>

#include "app/Autoplay.h"

namespace app {

// Into the level by `intoLevel` (cut after its "level 1 reached"), then the pause panel, the
// settings, the controls panel, its second page, Jump's key clicked and K pressed for it, and
// back out to the game.
std::vector<AutoplayStep> ControlsScript(std::vector<AutoplayStep> intoLevel);

}  // namespace app

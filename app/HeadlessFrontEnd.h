#pragma once
#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

namespace app {

// What a headless run adds to the runtime before its first frame: the screen's changes are
// printed instead of drawn, and sound plays silently (so clips still end when they should).
void PrepareHeadless(engine::Runtime& runtime);

// Runs the game without a window on the virtual clock, printing the log with the game time,
// until the frame or time limit, a quit, or the autoplay script's end.
int RunHeadless(engine::Runtime& runtime, const AppOptions& options);

}  // namespace app

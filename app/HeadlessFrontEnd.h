#pragma once
#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

namespace app {

// Runs the game without a window on the virtual clock, printing the log with the game time,
// until the frame or time limit, a quit, or the autoplay script's end.
int RunHeadless(engine::Runtime& runtime, const AppOptions& options);

}  // namespace app

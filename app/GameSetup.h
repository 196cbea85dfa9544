#pragma once
#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

namespace app {

class AdCardSystem;
class Autoplay;

// Everything between the command line and the first frame, shared by the game and the soak
// benchmark: the run's services, the build list, the bot the command line asked for, and the
// first scene. A run that cannot start says why on stderr and gets its exit status.
struct GameSetup {
  bool ok = false;
  int exitCode = 0;                // when not ok
  AdCardSystem* adCard = nullptr;  // window runs with ads only
  Autoplay* autoplay = nullptr;    // the bot script, when one plays (the runtime owns it)
};
GameSetup SetUpGame(engine::Runtime& runtime, const AppOptions& options, bool headless);

}  // namespace app

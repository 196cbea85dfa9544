#pragma once
#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

namespace app {

class AdCardSystem;

// Registers the run's services on the runtime from the command line and the shipped settings
// file: the device (data folder, reachability), the persistent store in the data folder, the
// random seed, and the SDK stand-ins (ads, analytics to analytics.jsonl, app platform).
// In the window the ads show as a card (the returned system draws it); headless they finish
// as the settings say. Returns false, with a message printed, when the run cannot start.
struct RunServicesResult {
  bool ok = false;
  AdCardSystem* adCard = nullptr;  // window runs with ads only
};
RunServicesResult InstallRunServices(engine::Runtime& runtime, const AppOptions& options, bool headless);

}  // namespace app

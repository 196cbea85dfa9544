#pragma once
#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

namespace app {

// Registers the run's services on the runtime from the command line: the device (data folder,
// reachability), the persistent store in the data folder, and the random seed. Returns false
// (with a message printed) when the data folder cannot be used at all.
bool InstallRunServices(engine::Runtime& runtime, const AppOptions& options);

}  // namespace app

#pragma once
#include <vector>

#include "app/Autoplay.h"

namespace app {

// From the skateboard's spot: a heal at the health station, the jet borrowed for a video and
// flown through two fly rings to the harbour pool, left over its deep end for a swim, and out
// again up the slipway.
std::vector<AutoplayStep> JetAndSwimSteps();

}  // namespace app

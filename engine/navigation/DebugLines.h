#pragma once
#include <vector>

#include "engine/physics/DebugLine.h"

namespace engine {

// The window's physics overlay: appends collider outlines, this step's contact points and
// the navigation surface's edges (as `flags` asks) for the current runtime.
void CollectDebugLines(std::vector<DebugLine>& out, unsigned flags = kDrawAll);

}  // namespace engine

#pragma once
#include "engine/core/Math.h"

namespace engine {

// One segment of a debug overlay (physics shapes, paths), in world space.
struct DebugLine {
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  Vector4 colour{0.0f, 1.0f, 0.0f, 1.0f};
};

}  // namespace engine

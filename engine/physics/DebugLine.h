#pragma once
#include "engine/core/Math.h"

namespace engine {

// One segment of the physics and navigation debug overlay, in world space.
struct DebugLine {
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  Vector3 colour{1.0f};
};

// What the debug overlay shows; combine as flags.
enum DebugDrawFlags : unsigned {
  kDrawColliders = 1u << 0,
  kDrawContacts = 1u << 1,
  kDrawNavMesh = 1u << 2,
  kDrawAll = kDrawColliders | kDrawContacts | kDrawNavMesh,
};

}  // namespace engine

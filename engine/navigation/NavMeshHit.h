#pragma once
#include "engine/core/Math.h"

namespace engine {

// Result of a nearest-walkable-point query.
struct NavMeshHit {
  Vector3 position{0.0f};
  float distance = 0.0f;
  bool hit = false;
};

}  // namespace engine

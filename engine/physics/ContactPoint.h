#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

// One point of a collision, seen from the receiving side: the normal points from the other
// collider towards this one.
struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float separation = 0.0f;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine

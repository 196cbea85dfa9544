#pragma once
#include "engine/core/Math.h"

namespace engine {

// One live particle of a particle system, in world space.
struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Vector4 colour{1.0f};
  float size = 0.1f;
  float age = 0.0f;       ///< seconds since it was emitted
  float lifetime = 1.0f;  ///< seconds it lives
  Vector3 tested{0.0f};   ///< where its path was last tested for collisions
};
}  // namespace engine

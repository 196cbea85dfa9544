#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Where a colliding particle's path met the world.
struct ParticleHit {
  SceneObject* object = nullptr;  ///< the object of the collider it met
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
};

// The world that colliding particles are tested against: a segment query, answered by the
// physics layer and found among the runtime's services (the standard systems put it there).
// Without one, particles fly through everything.
class ParticleHitTest {
 public:
  virtual ~ParticleHitTest() = default;
  // The first solid collider on `layers` between the two points, if any.
  virtual bool Segment(const Vector3& from, const Vector3& to, std::uint32_t layers, ParticleHit& hit) = 0;
};

}  // namespace engine

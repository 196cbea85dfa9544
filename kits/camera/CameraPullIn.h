#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace engine {
class SceneObject;
}

namespace kits {

// Keeps a follow camera out of walls: a sphere swept from the point the camera looks at toward
// where it would like to stand stops at the first solid thing, and the camera stands there.
// It comes in at once (never a frame inside a wall) and eases back out when the way is clear.
// The followed object's own colliders and triggers do not count.
class CameraPullIn {
 public:
  float radius = 0.5f;       ///< of the swept sphere: past the corners of the near plane
  float returnSpeed = 6.0f;  ///< metres per second back out
  float closest = 0.2f;      ///< never nearer the pivot than this
  engine::LayerMask mask = engine::LayerMasks::kDefaultRaycast;

  // Where the camera stands this frame on the way from `pivot` to `desired`.
  engine::Vector3 Resolve(const engine::Vector3& pivot, const engine::Vector3& desired,
                          const engine::SceneObject* followed, float dt);
  // The next Resolve starts from the desired distance (after a cut to a new target).
  void Reset() { distance_ = -1.0f; }
  float Distance() const { return distance_; }

 private:
  float distance_ = -1.0f;
};

}  // namespace kits

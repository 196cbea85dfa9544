#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

// Where a wheel touches the ground, as of the last physics step.
struct WheelHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  Collider* collider = nullptr;  // valid until the end of the frame
  float force = 0.0f;            // suspension force, newtons
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
};

}  // namespace engine

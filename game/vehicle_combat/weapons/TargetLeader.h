#pragma once
#include "engine/core/Math.h"

namespace tarsk::kestrel {

// Where to aim so that a shot at `interceptSpeed` meets a target moving at constant velocity.
class TargetLeader {
 public:
  // The target position itself for an infinite speed (hit-scan) or when no intercept exists.
  static engine::Vector3 GetLeadPosition(const engine::Vector3& shooterPosition, float interceptSpeed,
                                         const engine::Vector3& targetPosition, const engine::Vector3& targetVelocity);
};

}  // namespace tarsk::kestrel

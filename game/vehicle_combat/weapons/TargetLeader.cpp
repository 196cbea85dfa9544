/*
 * Predicts an intercept by solving a quadratic for the flight time t at which the shot's travelled
 * distance equals the distance to the moving target, then moves the target along its velocity for
 * t.
 */
#include "game/vehicle_combat/weapons/TargetLeader.h"

#include <algorithm>
#include <cmath>

namespace tarsk::kestrel {

engine::Vector3 TargetLeader::GetLeadPosition(const engine::Vector3& shooterPosition, float interceptSpeed,
                                              const engine::Vector3& targetPosition,
                                              const engine::Vector3& targetVelocity) {
  if (std::isinf(interceptSpeed)) return targetPosition;
  const engine::Vector3 d = targetPosition - shooterPosition;
  const float dLength = glm::length(d);
  const float vLength = glm::length(targetVelocity);
  float cosTheta = 1.0f;
  if (dLength * vLength >= 1e-15f) {
    // Rounding can push the ratio slightly outside -1..1, hence the clamp.
    cosTheta = std::clamp(glm::dot(d, targetVelocity) / (dLength * vLength), -1.0f, 1.0f);
  }
  const float a = vLength * vLength - interceptSpeed * interceptSpeed;
  const float b = 2.0f * dLength * vLength * cosTheta;
  const float c = dLength * dLength;
  const float disc = b * b - 4.0f * a * c;
  if (!(disc > 0.0f)) return targetPosition;
  float t = 0.0f;
  if (a == 0.0f) {
    if (b == 0.0f) return targetPosition;  // no motion along the line of sight: nothing to lead
    t = -c / (2.0f * b);
  } else {
    // Target 100 away, crossing at 30, shot speed 50: a = -1600, b = 0, c = 10000, root = 8000, so
    // t is 2.5 and the lead is 75.
    const float root = std::sqrt(disc);
    // The larger root even when negative, as the guns have always aimed.
    t = std::max((-b - root) / (2.0f * a), (root - b) / (2.0f * a));
  }
  return targetPosition + targetVelocity * t;
}

}  // namespace tarsk::kestrel

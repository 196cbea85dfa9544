/*
 * Builds the Bullet sphere and answers closest-point queries from one scaled radius, so both use
 * the same surface.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

namespace {
float ScaledRadius(float radius, const Vector3& scale) { return radius * std::max({scale.x, scale.y, scale.z}); }
}  // namespace

void SphereCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(radius_, scale));
}

Vector3 SphereCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
  const float r = ScaledRadius(radius_, scale);
  const float d = glm::length(local);
  // With r at 1, a point 4 units out is multiplied by 1/4; the centre itself returns early,
  // avoiding division by zero.
  return d <= r ? local : local * (r / d);
}

}  // namespace engine

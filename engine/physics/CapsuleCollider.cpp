/*
 * Turns radius, height and axis into a scaled capsule, for the Bullet shape as well as for
 * closest-point queries. Both go through Scaled, so they agree on the dimensions, and the setters
 * limit their value before calling ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

namespace {

struct Dimensions {
  float radius;
  float halfSegment;  // half the length of the straight part
};

Dimensions Scaled(float radius, float height, int axis, const Vector3& scale) {
  float across = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) across = std::max(across, scale[i]);
  }
  const float r = radius * across;
  // Height 2, radius 0.5 and unit scale give a halfSegment of 0.5; height 0.6 is raised to 1,
  // leaving a sphere with halfSegment 0.
  const float h = std::max(height * scale[axis], 2.0f * r);
  return {r, h * 0.5f - r};
}

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(height, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  const Dimensions d = Scaled(radius_, height_, direction_, scale);
  // Bullet takes the length of the straight part, without the caps.
  const float segment = 2.0f * d.halfSegment;
  switch (direction_) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(d.radius, segment);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(d.radius, segment);
    default:
      return std::make_unique<btCapsuleShape>(d.radius, segment);
  }
}

Vector3 CapsuleCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
  const Dimensions d = Scaled(radius_, height_, direction_, scale);
  Vector3 onSegment(0.0f);
  onSegment[direction_] = std::clamp(local[direction_], -d.halfSegment, d.halfSegment);
  const Vector3 away = local - onSegment;
  const float distance = glm::length(away);
  // A point inside comes back unchanged, which also keeps a zero distance out of the division.
  return distance <= d.radius ? local : onSegment + away * (d.radius / distance);
}

}  // namespace engine

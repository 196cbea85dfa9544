/*
 * Builds a Bullet box from the full edge lengths and answers closest-point queries against the
 * same scaled half extents, so both work on one shape.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  const Vector3 half = size_ * scale * 0.5f;
  auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet's margin sits inside the box; thin boxes need a thinner one.
  const float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.1 gives a margin of 0.02; a completely flat box still gets 0.0005.
  if (smallest < 0.2f) shape->setMargin(std::max(smallest * 0.2f, 0.0005f));
  return shape;
}

Vector3 BoxCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
  const Vector3 half = size_ * scale * 0.5f;
  return glm::clamp(local, -half, half);
}

}  // namespace engine

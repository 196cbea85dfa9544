#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

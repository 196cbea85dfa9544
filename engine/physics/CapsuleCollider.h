#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z). `height` is the full length,
// end caps included; it never drops below two radii.
class CapsuleCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine

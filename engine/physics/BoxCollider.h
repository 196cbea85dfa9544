#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box; `size` is the full edge lengths in the object's local space.
class BoxCollider final : public Collider {
 public:
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

 private:
  Vector3 size_{1.0f};
};

}  // namespace engine

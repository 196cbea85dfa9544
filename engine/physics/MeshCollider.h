#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh for level geometry, in the object's local space. Meant for static
// colliders: under a moving body it still collides but only as a kinematic shape.
class MeshCollider final : public Collider {
 public:
  void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  // Not computed for meshes: returns the point itself.
  Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/PrimitiveGeometry.h"

namespace engine {
namespace {

// The renderer culls the far sides of closed shapes: every triangle of a closed shape must wind
// counter-clockwise seen from outside, or parts of it vanish in the window.
TEST(PrimitiveGeometry, ClosedShapesWindCounterClockwiseSeenFromOutside) {
  for (PrimitiveMesh shape : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                              PrimitiveMesh::BevelBox, PrimitiveMesh::Wedge, PrimitiveMesh::Cone}) {
    for (auto detail : {PrimitiveGeometry::Detail::Full, PrimitiveGeometry::Detail::Coarse}) {
      const PrimitiveGeometry::Mesh mesh = PrimitiveGeometry::Build(shape, detail);
      ASSERT_FALSE(mesh.indices.empty());
      ASSERT_EQ(mesh.indices.size() % 3, 0u);
      Vector3 middle(0.0f);
      for (const Vector3& p : mesh.positions) middle += p;
      middle /= static_cast<float>(mesh.positions.size());
      for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.positions[mesh.indices[i]];
        const Vector3 b = mesh.positions[mesh.indices[i + 1]];
        const Vector3 c = mesh.positions[mesh.indices[i + 2]];
        const Vector3 normal = glm::cross(b - a, c - a);
        // Every shape is convex, so outward means away from the middle of its vertices (the
        // wedge's middle is not the origin, which lies on its slope).
        EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - middle), 0.0f)
            << "shape " << static_cast<int>(shape) << " detail " << static_cast<int>(detail) << " triangle " << i / 3;
      }
    }
  }
}

}  // namespace
}  // namespace engine

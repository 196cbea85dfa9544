/*
 * Stores a filtered triangle list and turns it into a Bullet shape with the world scale multiplied
 * into the vertices. SetMesh() filters the input, stores it and asks for a rebuild; BuildShape()
 * copies the stored lists into a shape that owns its data. The stored mesh stays unscaled, so a
 * later rebuild can use another scale.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

// Bullet reads the triangles in place: the shape carries its own copy, so replacing the
// mesh never pulls data out from under a shape still in the world.
struct MeshData {
  MeshData(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices, const Vector3& scale) {
    points.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
      points.push_back(v.x * scale.x);
      points.push_back(v.y * scale.y);
      points.push_back(v.z * scale.z);
    }
    triangles.assign(indices.begin(), indices.end());
    // The descriptor holds raw pointers into points and triangles, so both must be full by now and
    // must not be resized afterwards.
    arrays.addIndexedMesh(Describe());
  }
  btIndexedMesh Describe() {
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(triangles.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(points.size() / 3);
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    return mesh;
  }
  std::vector<float> points;
  std::vector<int> triangles;
  btTriangleIndexVertexArray arrays;
};

class OwningMeshShape final : private MeshData, public btBvhTriangleMeshShape {
 public:
  // MeshData comes first among the bases because btBvhTriangleMeshShape builds its tree in its
  // constructor and reads the triangles there.
  OwningMeshShape(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices,
                  const Vector3& scale)
      : MeshData(vertices, indices, scale), btBvhTriangleMeshShape(&arrays, true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
  // Drop a trailing partial triangle and any index past the vertex list.
  indices.resize(indices.size() - indices.size() % 3);
  // The whole triangle goes when one index is out of range: with 4 vertices, (0, 1, 4) is dropped.
  // The position then stays put, since the next triangle slides into its place.
  for (std::size_t i = 0; i + 2 < indices.size();) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
      indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(i), indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    } else {
      i += 3;
    }
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
  if (indices_.empty()) return std::make_unique<btEmptyShape>();
  return std::make_unique<OwningMeshShape>(vertices_, indices_, scale);
}

Vector3 MeshCollider::LocalClosestPoint(const Vector3& local, const Vector3& /*scale*/) const { return local; }

}  // namespace engine

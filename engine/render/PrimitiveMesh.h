#pragma once
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

// The greybox shapes. Sizes follow the usual primitive conventions: box and sphere 1 across,
// capsule and cylinder 1 across and 2 tall, plane 10 x 10 lying in XZ. All centred at the origin.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

inline constexpr std::size_t kPrimitiveMeshCount = 5;

// Half the size of the shape's local box.
inline Vector3 PrimitiveHalfExtents(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
      return Vector3(0.5f);
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
      return Vector3(0.5f, 1.0f, 0.5f);
    case PrimitiveMesh::Plane:
      return Vector3(5.0f, 0.0f, 5.0f);
  }
  return Vector3(0.5f);
}

}  // namespace engine

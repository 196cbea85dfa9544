#pragma once
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

// The built-in shapes. Sizes follow the usual primitive conventions: box and sphere 1 across,
// capsule and cylinder 1 across and 2 tall, plane 10 x 10 lying in XZ. The shapes models are
// built from fill the unit box like the box: the bevelled box (its edges cut at a slant), the
// wedge (a ramp rising from the front edge of its floor, +Z, to the top of its back, -Z) and the
// cone (its tip up). All centred at the origin.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, BevelBox, Wedge, Cone };

inline constexpr std::size_t kPrimitiveMeshCount = 8;

// Half the size of the shape's local box.
inline Vector3 PrimitiveHalfExtents(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::BevelBox:
    case PrimitiveMesh::Wedge:
    case PrimitiveMesh::Cone:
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

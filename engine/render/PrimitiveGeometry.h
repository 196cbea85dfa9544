#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// Triangle lists (three positions per triangle, no sharing) for the greybox shapes, sized as
// PrimitiveMesh says. Normals are not stored: the shader takes them from the triangles, which
// gives the flat-shaded look.
class PrimitiveGeometry {
 public:
  static std::vector<Vector3> Build(PrimitiveMesh mesh);
};

}  // namespace engine

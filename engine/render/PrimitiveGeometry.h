#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// Indexed triangle meshes for the greybox shapes, sized as PrimitiveMesh says. Vertices are
// shared between faces and carry no normals: the shader takes each pixel's face normal from the
// triangle itself, which gives the flat-shaded look with the fewest vertices (the software
// rasteriser's cost grows with them). Coarse versions serve objects that cover few pixels.
class PrimitiveGeometry {
 public:
  enum class Detail { Full, Coarse };
  static constexpr std::size_t kDetailCount = 2;

  struct Mesh {
    std::vector<Vector3> positions;
    std::vector<std::uint16_t> indices;  ///< three per triangle
  };

  static Mesh Build(PrimitiveMesh mesh, Detail detail = Detail::Full);
  // The same, built once for the program's life.
  static const Mesh& Shared(PrimitiveMesh mesh, Detail detail = Detail::Full);
};

}  // namespace engine

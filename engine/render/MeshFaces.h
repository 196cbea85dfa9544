#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace engine {

// The plane of every triangle of a mesh in its own space (unit normal, offset along it), so
// which sides of a still object face the eye is found against its shared mesh (small, and hot
// in the cache) with the eye brought into the object's space; which side of a face the eye is
// on does not change with the placing.
struct MeshFaces {
  std::vector<Vector4> planes;
  std::vector<std::uint32_t> indices;  ///< the mesh's, three per plane

  // Built once per mesh and kept while the mesh lives.
  static std::shared_ptr<const MeshFaces> Of(const std::shared_ptr<const MeshData>& mesh);
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <memory>

#include "engine/render/MeshData.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// The built-in shapes as lit meshes with normals, at four levels of detail chosen by how many
// pixels an object covers: the software rasteriser pays for every triangle on the main thread,
// so far objects get meshes whose triangles still span many pixels. Edges sharper than the
// crease angle keep a normal per face (box sides), gentler ones are smoothed (a sphere's rings,
// a bevel). Built once for the program's life.
class ShapeMeshes {
 public:
  enum class Detail { Full, Coarse, Tiny, Far };
  static constexpr std::size_t kDetailCount = 4;
  static constexpr float kCreaseDegrees = 65.0f;

  static const std::shared_ptr<const MeshData>& Get(PrimitiveMesh shape, Detail detail = Detail::Full);
  // The detail for an object whose box spans this many pixels across on screen.
  static Detail DetailFor(float pixels);

  // A copy of the mesh with its normals worked out from the faces: split where faces meet at
  // more than creaseDegrees (0: every face flat), smooth elsewhere. Bounds are set too.
  static MeshData WithNormals(const MeshData& mesh, float creaseDegrees);
  // The mesh ready to be lit: as it is when it has a normal per position, else WithNormals
  // with every face flat.
  static std::shared_ptr<const MeshData> Lit(const std::shared_ptr<const MeshData>& mesh);
};

}  // namespace engine

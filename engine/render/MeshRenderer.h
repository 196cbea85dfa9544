#pragma once
#include <memory>

#include "engine/render/MeshData.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceCode.h"

namespace engine {

// Draws one built-in shape, or a mesh given as data, at the object's transform in its main
// colour. Shapes come at a detail that suits their size on screen; a mesh as given.
class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Box) : mesh(mesh) {}
  explicit MeshRenderer(std::shared_ptr<const MeshData> data) : meshData(std::move(data)) {}

  Bounds GetBounds() const override;
  // How much the surface glows in its main colour, 0..1: the material's "_Emission", or the
  // brightest channel of its "_EmissionColor" (still objects read it when they join their batch).
  float Emission() const;
  // The pattern the lit shader paints (the material's "_Pattern", a SurfacePattern; plain when
  // unset), its roughness 0..1 ("_Roughness", 0 mirror-like; SurfaceCode's default when unset),
  // and both with the glow as the colour's alpha says them (SurfaceCode; a road's parameter is
  // its paint, "_Paint", 0 worn away, full when unset).
  SurfacePattern Pattern() const;
  float Roughness() const;
  float SurfaceAlpha() const;
  void OnDeactivate() override;

  PrimitiveMesh mesh;  ///< drawn when meshData is empty
  /// Drawn in place of the shape when set; its box gives the bounds. Without normals its faces
  /// are lit flat. Treated as immutable: to change a mesh, set a new one.
  std::shared_ptr<const MeshData> meshData;

 private:
  friend class StaticBatches;
  mutable std::size_t batchRecord_ = static_cast<std::size_t>(-1);  // its slot in the static batches
};

}  // namespace engine

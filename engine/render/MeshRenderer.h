#pragma once
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws one greybox primitive at the object's transform, flat shaded in its main colour.
class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Box) : mesh(mesh) {}

  Bounds GetBounds() const override;
  void OnDeactivate() override;

  PrimitiveMesh mesh;

 private:
  friend class StaticBatches;
  mutable std::size_t batchRecord_ = static_cast<std::size_t>(-1);  // its slot in the static batches
};

}  // namespace engine

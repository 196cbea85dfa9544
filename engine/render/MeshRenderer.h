#pragma once
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws one greybox primitive at the object's transform, flat shaded in its main colour.
class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(PrimitiveMesh mesh = PrimitiveMesh::Box) : mesh(mesh) {}

  Bounds GetBounds() const override;

  PrimitiveMesh mesh;
};

}  // namespace engine

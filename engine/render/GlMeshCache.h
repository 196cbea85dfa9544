#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/render/MeshData.h"

namespace engine {

// The GPU's copies of the meshes that moving objects are drawn with: each mesh is uploaded the
// first time it is drawn and kept while it is drawn; one not drawn for a while is let go (its
// copy is made again if it comes back). Needs a current context for its whole life.
class GlMeshCache {
 public:
  struct Gpu {
    unsigned vao = 0, vertices = 0, indices = 0;
    std::size_t indexCount = 0;
    bool wideIndices = false;  ///< 32-bit indices (more than 65,536 vertices)
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The mesh's GPU copy, made now if there is none. Its vertex array has the position at
  // attribute 0 and the normal at 1, and attributes 2 (colour) and 3 to 6 (model matrix)
  // switched on per instance: the caller points them into its instance buffer.
  const Gpu& Get(const std::shared_ptr<const MeshData>& mesh);
  // Ends a frame: meshes not drawn for many frames are let go.
  void EndFrame();

  std::size_t Uploads() const { return uploads_; }  ///< meshes uploaded so far
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const MeshData> mesh;  // kept, so the address cannot be reused meanwhile
    Gpu gpu;
    std::size_t lastFrame = 0;
  };
  static void Release(Gpu& gpu);

  std::unordered_map<const MeshData*, Entry> entries_;
  std::size_t frame_ = 0, uploads_ = 0;
};

}  // namespace engine

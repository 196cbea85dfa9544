#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// The GPU's copy of the static batches' vertices, all in one buffer so the still world draws
// with one call: a batch is uploaded the first time it is drawn, again only when it has been
// rebuilt (in place while it fits its room), and its room is given back once it is gone. The indices, only the triangles that face
// the eye, come with each frame. Needs a current context for its whole life.
class GlStaticBatchCache {
 public:
  GlStaticBatchCache() = default;
  ~GlStaticBatchCache();
  GlStaticBatchCache(const GlStaticBatchCache&) = delete;
  GlStaticBatchCache& operator=(const GlStaticBatchCache&) = delete;

  // Brings the frame's batches in view (and those casting the sun's shadow) up to date on the
  // GPU, drops those no longer live, and uploads what the batches draw this frame.
  void Sync(const RenderFrame& frame);
  // Draws a run of what the batches in view send this frame (only sides facing the eye: no
  // culling needed), in the frame's staticIndices' terms. The mesh program must be in use.
  void Draw(std::size_t first, std::size_t count) const;

  // Where the batch's vertices start in the buffer (0 for one never synced).
  std::size_t Base(std::uint64_t batch) const;
  // Rises whenever batches move in the buffer: indices counted from their old places are stale.
  std::uint64_t LayoutVersion() const { return layoutVersion_; }
  // Draws other indices over the same vertices (the sun's casters), counted from the buffer's start.
  void DrawElements(unsigned elementBuffer, std::size_t count) const;

  std::size_t Uploads() const { return uploads_; }  ///< batch uploads so far

 private:
  struct Entry {
    std::size_t base = 0, room = 0;  // in vertices
    std::uint32_t revision = 0;
    std::shared_ptr<const RenderFrame::StaticGeometry> geometry;
  };
  void Evict(const RenderFrame& frame);
  void Upload(const Entry& entry) const;
  void Relayout(std::size_t atLeast);

  std::unordered_map<std::uint64_t, Entry> entries_;
  unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
  std::size_t end_ = 0, capacity_ = 0;  // vertices in use (holes included) and allocated
  std::vector<std::uint32_t> upload_;
  std::size_t count_ = 0;  // this frame's indices
  std::size_t uploads_ = 0;
  std::uint64_t layoutVersion_ = 0;
};

}  // namespace engine

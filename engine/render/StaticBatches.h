#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class MeshRenderer;

// Mesh renderers that hold still, merged per ground cell and layer into world-space meshes
// that the GPU keeps between frames. An object joins its cell's batch once it has held still
// for a few frames (so buildings join as soon as they are seen) and leaves it the frame it
// moves, changes colour, shape, mesh or layer, or is disabled or destroyed; that batch is then
// rebuilt. An object once seen moving waits longer before it joins again, so traffic halting
// for a moment does not rebuild its batch twice.
class StaticBatches {
 public:
  static constexpr int kSettleFrames = 4;
  static constexpr int kResettleFrames = 120;
  static constexpr float kCellSize = 16.0f;

  struct Batch {
    std::uint64_t id = 0;       ///< unique for the program's life, so GPU copies never mix up
    std::uint32_t revision = 0; ///< rises with every rebuild
    int layer = 0;
    Bounds bounds;
    std::vector<std::size_t> members;  ///< record slots
    std::shared_ptr<const RenderFrame::StaticGeometry> geometry;
    bool dirty = false;
  };

  // A renderer's slot is checked against the record before use, so renderers that outlive
  // these batches (or come from an older runtime) are simply tracked afresh.
  StaticBatches() = default;
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // Called once a frame for each drawn mesh renderer: notes whether it held still and moves it
  // into or out of a batch. True when its batch draws it (it needs no instance of its own).
  bool Track(const MeshRenderer& renderer);
  // Rebuilds the batches whose members changed since the last call.
  void Rebuild();
  // The renderer left the world (disabled, hidden or destroyed): its batch loses it.
  void Forget(const MeshRenderer& renderer);

  // Every batch slot; those without members draw nothing and are not live.
  const std::vector<Batch>& Batches() const { return batches_; }
  std::size_t BatchedCount() const;

 private:
  struct Record {
    const MeshRenderer* renderer = nullptr;  // nullptr: free slot
    std::uint32_t changes = 0;
    Vector4 colour{1.0f};
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    const MeshData* data = nullptr;  // the mesh given as data, compared only
    int layer = 0;
    int still = 0;       // frames in a row without a change
    bool moved = false;  // ever seen changing
    int batch = -1;      // slot in batches_, -1 while drawn on its own
  };

  std::size_t SlotOf(const MeshRenderer& renderer);
  void Join(std::size_t slot);
  void Leave(std::size_t slot);
  void Build(Batch& batch);

  std::vector<Record> records_;
  std::vector<std::size_t> freeRecords_;
  std::vector<Batch> batches_;
  std::unordered_map<std::uint64_t, int> batchByCell_;
  bool anyDirty_ = false;
};

}  // namespace engine

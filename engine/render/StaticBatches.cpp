#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

std::uint64_t NextBatchId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

std::uint64_t CellKey(const Vector3& position, int layer) {
  auto cell = [](float v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v / StaticBatches::kCellSize)));
  };
  return (static_cast<std::uint64_t>(cell(position.x)) & 0xFFFFFu) |
         (static_cast<std::uint64_t>(cell(position.z)) & 0xFFFFFu) << 20 |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(layer) & 0xFFu) << 40;
}

// Appends a mesh in world space as triangles, wound counter-clockwise seen from outside even
// when the object is mirrored; once each way round when two-sided. Returns the triangle count.
std::uint32_t Append(RenderFrame::StaticGeometry& out, std::vector<std::uint32_t>& indices,
                     const PrimitiveGeometry::Mesh& mesh, const Matrix4& model, const Vector4& colour, bool twoSided) {
  auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (const Vector3& p : mesh.positions) out.vertices.push_back({Vector3(model * Vector4(p, 1.0f)), colour});
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  const std::size_t before = indices.size();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1], c = base + mesh.indices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
    if (twoSided) indices.insert(indices.end(), {a, c, b});
  }
  return static_cast<std::uint32_t>((indices.size() - before) / 3);
}

}  // namespace

std::size_t StaticBatches::SlotOf(const MeshRenderer& renderer) {
  std::size_t slot = renderer.batchRecord_;
  if (slot < records_.size() && records_[slot].renderer == &renderer) return slot;
  if (!freeRecords_.empty()) {
    slot = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    slot = records_.size();
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r = Record{};
  r.renderer = &renderer;
  r.changes = renderer.GetTransform().ChangeCount();
  r.colour = renderer.DrawColour();
  r.mesh = renderer.mesh;
  r.layer = renderer.Owner().Layer();
  renderer.batchRecord_ = slot;
  return slot;
}

bool StaticBatches::Track(const MeshRenderer& renderer) {
  std::size_t slot = SlotOf(renderer);
  Record& r = records_[slot];
  const std::uint32_t changes = renderer.GetTransform().ChangeCount();
  const Vector4 colour = renderer.DrawColour();
  const int layer = renderer.Owner().Layer();
  if (changes != r.changes || colour != r.colour || renderer.mesh != r.mesh || layer != r.layer) {
    r.changes = changes;
    r.colour = colour;
    r.mesh = renderer.mesh;
    r.layer = layer;
    r.still = 0;
    r.moved = true;
    if (r.batch >= 0) Leave(slot);
    return false;
  }
  if (r.batch >= 0) return true;
  if (++r.still < (r.moved ? kResettleFrames : kSettleFrames)) return false;
  Join(slot);
  return true;
}

void StaticBatches::Forget(const MeshRenderer& renderer) {
  std::size_t slot = renderer.batchRecord_;
  if (slot >= records_.size() || records_[slot].renderer != &renderer) return;
  if (records_[slot].batch >= 0) Leave(slot);
  records_[slot] = Record{};
  freeRecords_.push_back(slot);
  renderer.batchRecord_ = kNoRecord;
}

void StaticBatches::Join(std::size_t slot) {
  Record& r = records_[slot];
  std::uint64_t key = CellKey(r.renderer->GetTransform().Position(), r.layer);
  auto [found, added] = batchByCell_.try_emplace(key, static_cast<int>(batches_.size()));
  if (added) {
    Batch batch;
    batch.id = NextBatchId();
    batch.layer = r.layer;
    batches_.push_back(std::move(batch));
  }
  Batch& batch = batches_[static_cast<std::size_t>(found->second)];
  batch.members.push_back(slot);
  batch.dirty = anyDirty_ = true;
  r.batch = found->second;
}

void StaticBatches::Leave(std::size_t slot) {
  Record& r = records_[slot];
  Batch& batch = batches_[static_cast<std::size_t>(r.batch)];
  std::erase(batch.members, slot);
  batch.dirty = anyDirty_ = true;
  r.batch = -1;
}

void StaticBatches::Rebuild() {
  if (!anyDirty_) return;
  anyDirty_ = false;
  for (Batch& batch : batches_) {
    if (batch.dirty) Build(batch);
  }
}

void StaticBatches::Build(Batch& batch) {
  batch.dirty = false;
  ++batch.revision;
  if (batch.members.empty()) {
    batch.geometry.reset();
    batch.bounds = Bounds{};
    return;
  }
  using Detail = PrimitiveGeometry::Detail;
  auto g = std::make_shared<RenderFrame::StaticGeometry>();
  std::vector<std::uint32_t> planes;
  bool first = true;
  for (std::size_t slot : batch.members) {
    const MeshRenderer& renderer = *records_[slot].renderer;
    const Matrix4& model = renderer.GetTransform().LocalToWorld();
    const Vector4 colour = renderer.DrawColour();
    const Bounds bounds = renderer.GetBounds();
    if (first) {
      batch.bounds = bounds;
      first = false;
    } else {
      batch.bounds.Encapsulate(bounds.Min());
      batch.bounds.Encapsulate(bounds.Max());
    }
    if (renderer.mesh == PrimitiveMesh::Plane) {
      Append(*g, planes, PrimitiveGeometry::Shared(renderer.mesh), model, colour, true);
      continue;
    }
    RenderFrame::StaticGeometry::Object object;
    object.lo = bounds.Min();
    object.hi = bounds.Max();
    object.mesh = renderer.mesh;
    object.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    object.worldToLocal = glm::inverse(model);
    object.base[0] = object.base[1] = static_cast<std::uint32_t>(g->vertices.size());
    object.first[0] = static_cast<std::uint32_t>(g->indices.size() / 3);
    object.count[0] = Append(*g, g->indices, PrimitiveGeometry::Shared(renderer.mesh, Detail::Full), model, colour,
                             false);
    if (renderer.mesh == PrimitiveMesh::Box) {  // the same at both details
      object.first[1] = object.first[0];
      object.count[1] = object.count[0];
    } else {
      object.base[1] = static_cast<std::uint32_t>(g->vertices.size());
      object.first[1] = static_cast<std::uint32_t>(g->indices.size() / 3);
      object.count[1] = Append(*g, g->indices, PrimitiveGeometry::Shared(renderer.mesh, Detail::Coarse), model,
                               colour, false);
    }
    g->objects.push_back(object);
  }
  g->closedIndexCount = g->indices.size();
  g->indices.insert(g->indices.end(), planes.begin(), planes.end());
  g->objectCount = batch.members.size();
  batch.geometry = std::move(g);
}

std::size_t StaticBatches::BatchedCount() const {
  std::size_t n = 0;
  for (const Batch& b : batches_) n += b.members.size();
  return n;
}

}  // namespace engine

/*
 * Merges mesh renderers that hold still into world-space vertex lists, one batch per ground cell
 * and layer. Track compares a renderer with its record and calls Join or Leave, which only edit
 * member lists and set dirty flags. Rebuild then remakes the dirty batches, so it belongs after
 * the frame's Track and Forget calls. Records, batches and the cell map refer to each other by
 * index, so batches are never erased, and freed record slots are reused.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/SurfaceCode.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The largest index there is, so the bounds checks in SlotOf and Forget turn it away without a
// test of its own.
constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

// One counter serves all StaticBatches objects, so two of them never give out the same id; 0 is
// left for a batch without one.
std::uint64_t NextBatchId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

// Packs x into bits 0 to 19, z into 20 to 39 and the layer into 40 to 47. Rounding down keeps the
// cells on either side of zero apart: x = 5 is in cell 0, while x = -5 gives -0.3125 and so cell
// -1, stored as 0xFFFFF.
std::uint64_t CellKey(const Vector3& position, int layer) {
  auto cell = [](float v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v / StaticBatches::kCellSize)));
  };
  return (static_cast<std::uint64_t>(cell(position.x)) & 0xFFFFFu) |
         (static_cast<std::uint64_t>(cell(position.z)) & 0xFFFFFu) << 20 |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(layer) & 0xFFu) << 40;
}

// Appends a mesh's vertices in world space, and once more with the normals turned when it is
// open (lit from both sides). Returns the first vertex.
std::uint32_t Append(RenderFrame::StaticGeometry& out, const MeshData& mesh, const Matrix4& model,
                     std::uint32_t colour, bool open) {
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  // The inverse transpose keeps normals at right angles to their surface under uneven scale; it
  // changes their length, hence the normalising below.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // The model's scale along x and z puts surface coordinates in world units: a local x of 0.5
  // under a scale of 10 becomes 5.
  const float scaleX = glm::length(Vector3(model[0])), scaleZ = glm::length(Vector3(model[2]));
  for (int side = 0; side < (open ? 2 : 1); ++side) {
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      Vector3 n = i < mesh.normals.size() ? normalMatrix * mesh.normals[i] : Vector3(0, 1, 0);
      const float length = glm::length(n);
      n = length > 0.0f ? n / length : Vector3(0, 1, 0);
      const Vector3& p = mesh.positions[i];
      out.vertices.push_back({Vector3(model * Vector4(p, 1.0f)), RenderFrame::PackNormal(side == 0 ? n : -n), colour,
                              RenderFrame::LitVertex::PackSurface(p.x * scaleX, p.z * scaleZ)});
    }
  }
  return first;
}

RenderFrame::Shading ShadingOf(SurfacePattern pattern) {
  switch (pattern) {
    case SurfacePattern::Windows: return RenderFrame::Shading::Walls;
    case SurfacePattern::Road: return RenderFrame::Shading::Road;
    case SurfacePattern::Pavement: return RenderFrame::Shading::Paving;
    case SurfacePattern::Grass: return RenderFrame::Shading::Grass;
    case SurfacePattern::Water: return RenderFrame::Shading::Water;
    // Glow, Plain and the unnamed code 6 end up here.
    default: return RenderFrame::Shading::Plain;
  }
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
  // The record starts from the renderer's present state, so the first Track sees no change and the
  // short settling time applies.
  r = Record{};
  r.renderer = &renderer;
  r.changes = renderer.GetTransform().ChangeCount();
  r.colour = renderer.DrawColour();
  r.mesh = renderer.mesh;
  r.data = renderer.meshData.get();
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
  if (changes != r.changes || colour != r.colour || renderer.mesh != r.mesh || layer != r.layer ||
      renderer.meshData.get() != r.data) {
    r.changes = changes;
    r.colour = colour;
    r.mesh = renderer.mesh;
    r.data = renderer.meshData.get();
    r.layer = layer;
    r.still = 0;
    r.moved = true;
    if (r.batch >= 0) Leave(slot);
    return false;
  }
  if (r.batch >= 0) return true;
  // The count rises before the test, so a renderer that never changed joins on its 4th call, and
  // one that did on the 120th unchanged call in a row. Only clearing the record resets moved.
  if (++r.still < (r.moved ? kResettleFrames : kSettleFrames)) return false;
  Join(slot);
  return true;
}

void StaticBatches::Forget(const MeshRenderer& renderer) {
  std::size_t slot = renderer.batchRecord_;
  if (slot >= records_.size() || records_[slot].renderer != &renderer) return;
  // Must come before the record is cleared, as Leave reads the batch index from it.
  if (records_[slot].batch >= 0) Leave(slot);
  records_[slot] = Record{};
  freeRecords_.push_back(slot);
  renderer.batchRecord_ = kNoRecord;
}

void StaticBatches::Join(std::size_t slot) {
  Record& r = records_[slot];
  std::uint64_t key = CellKey(r.renderer->GetTransform().Position(), r.layer);
  // The value offered is the index the next batch will get, so for a new cell the map already
  // points at the batch pushed below; for a known cell it is ignored.
  auto [found, added] = batchByCell_.try_emplace(key, static_cast<int>(batches_.size()));
  if (added) {
    Batch batch;
    batch.id = NextBatchId();
    batch.layer = r.layer;
    batches_.push_back(std::move(batch));
  }
  // Looked up after the push_back, which may move the whole vector and leave earlier references
  // dangling.
  Batch& batch = batches_[static_cast<std::size_t>(found->second)];
  batch.members.push_back(slot);
  batch.dirty = anyDirty_ = true;
  r.batch = found->second;
}

void StaticBatches::Leave(std::size_t slot) {
  Record& r = records_[slot];
  Batch& batch = batches_[static_cast<std::size_t>(r.batch)];
  // A batch left empty keeps its slot and id, because the map still points to it; the next Join in
  // that cell fills it again.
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
  // Each rebuild makes a new object instead of altering the old one, so whoever still shares the
  // previous geometry sees it unchanged.
  auto g = std::make_shared<RenderFrame::StaticGeometry>();
  bool first = true;
  for (std::size_t slot : batch.members) {
    const MeshRenderer& renderer = *records_[slot].renderer;
    const Matrix4& model = renderer.GetTransform().LocalToWorld();
    const Bounds bounds = renderer.GetBounds();
    // Towers (tall boxes standing on a wide footprint, with no pattern of their own) get the
    // window grid on their walls; the colour's alpha says which pattern a surface has.
    const SurfacePattern own = renderer.Pattern();
    // Extents are half sizes, so a tower is at least 8 units high and 4 across its narrower side.
    const bool tower = own == SurfacePattern::Plain && !renderer.meshData && renderer.mesh == PrimitiveMesh::Box &&
                       bounds.extents.y >= 4.0f && std::min(bounds.extents.x, bounds.extents.z) >= 2.0f;
    Vector4 drawColour = renderer.DrawColour();
    drawColour.a = tower ? SurfaceCode::Alpha(SurfacePattern::Windows, renderer.Roughness()) : renderer.SurfaceAlpha();
    const std::uint32_t colour = RenderFrame::PackColour(drawColour);
    if (first) {
      batch.bounds = bounds;
      first = false;
    } else {
      batch.bounds.Encapsulate(bounds.Min());
      batch.bounds.Encapsulate(bounds.Max());
    }
    RenderFrame::StaticGeometry::Object object;
    object.lo = bounds.Min();
    object.hi = bounds.Max();
    object.worldToLocal = glm::inverse(model);
    // A negative determinant means the model flips the winding of triangles; SunShadow swaps two
    // indices of such objects to make up for it.
    object.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    object.open = !renderer.meshData && renderer.mesh == PrimitiveMesh::Plane;
    // Read back from the alpha chosen above, so a tower is shaded as Walls although its own
    // pattern is Plain.
    object.shading = ShadingOf(SurfaceCode::PatternOf(drawColour.a));
    static_assert(RenderFrame::StaticGeometry::Object::kDetails == ShapeMeshes::kDetailCount);
    const MeshData* previous = nullptr;
    for (std::size_t d = 0; d < ShapeMeshes::kDetailCount; ++d) {
      const std::shared_ptr<const MeshData> mesh =
          renderer.meshData ? ShapeMeshes::Lit(renderer.meshData)
                            : ShapeMeshes::Get(renderer.mesh, static_cast<ShapeMeshes::Detail>(d));
      if (mesh.get() == previous) {  // the same at this detail
        // previous starts as null, so d is at least 1 here and d - 1 is a filled entry.
        object.faces[d] = object.faces[d - 1];
        object.base[d] = object.base[d - 1];
        object.vertexCount[d] = object.vertexCount[d - 1];
        continue;
      }
      previous = mesh.get();
      std::shared_ptr<const MeshFaces> faces = MeshFaces::Of(mesh);
      // The object holds a bare pointer; the shared one in g->faces, kept once however many
      // objects use it, is what keeps the faces alive.
      object.faces[d] = faces.get();
      if (std::find(g->faces.begin(), g->faces.end(), faces) == g->faces.end()) g->faces.push_back(std::move(faces));
      object.base[d] = Append(*g, *mesh, model, colour, object.open);
      // Counts one side only: an open mesh of 4 vertices appends 8, with the turned copies
      // starting at base + 4.
      object.vertexCount[d] = static_cast<std::uint32_t>(mesh->positions.size());
    }
    g->objects.push_back(object);
  }
  g->objectCount = batch.members.size();
  batch.geometry = std::move(g);
}

// Includes members that have joined but whose batch has not been rebuilt yet.
std::size_t StaticBatches::BatchedCount() const {
  std::size_t n = 0;
  for (const Batch& b : batches_) n += b.members.size();
  return n;
}

}  // namespace engine

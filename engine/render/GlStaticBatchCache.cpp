/*
 * Keeps the vertices of still geometry in one GPU buffer and rebuilds the index list over them as
 * frames come in. Sync drops batches the frame no longer lists as live, gives new or outgrown ones
 * a place at the end of the buffer, and packs everything afresh once that end passes the capacity.
 * It then shifts the frame's indices to match those places. The draw calls rely on the vertex
 * array, end and index count that Sync leaves behind, so Sync comes first in a frame.
 */
#include "engine/render/GlStaticBatchCache.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <unordered_set>

namespace engine {
namespace {

// GL takes byte offsets into the bound buffer through pointer parameters.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

constexpr GLsizeiptr kVertexBytes = sizeof(RenderFrame::LitVertex);

// Room for a batch to grow by half before it has to move.
std::size_t RoomFor(std::size_t vertices) { return vertices + vertices / 2 + 16; }

}  // namespace

GlStaticBatchCache::~GlStaticBatchCache() {
  // GL ignores the name 0, so a cache that never made its buffers needs no check here.
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void GlStaticBatchCache::Evict(const RenderFrame& frame) {
  if (entries_.empty()) return;
  std::unordered_set<std::uint64_t> live(frame.liveStaticBatches.begin(), frame.liveStaticBatches.end());
  // An evicted entry leaves a hole: end_ stays where it is until the next Relayout packs the
  // survivors.
  std::erase_if(entries_, [&](const auto& item) { return live.count(item.first) == 0; });
}

// Expects vertices_ to be bound to GL_ARRAY_BUFFER, and writes only the vertices in use, not the
// spare room after them.
void GlStaticBatchCache::Upload(const Entry& entry) const {
  const auto& vertices = entry.geometry->vertices;
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(entry.base) * kVertexBytes,
                  static_cast<GLsizeiptr>(vertices.size()) * kVertexBytes, vertices.data());
}

// Packs every entry afresh into a buffer with room to spare, and uploads them all.
void GlStaticBatchCache::Relayout(std::size_t atLeast) {
  ++layoutVersion_;
  end_ = 0;
  for (auto& [key, entry] : entries_) {
    entry.room = RoomFor(entry.geometry->vertices.size());
    entry.base = end_;
    end_ += entry.room;
  }
  // Twice the space in use, so later batches can be appended without another move. A lone batch of
  // 100 vertices gets 100 + 50 + 16 = 166 of room in a buffer of 332.
  capacity_ = std::max(end_ * 2, atLeast);
  // This allocates without filling and drops the old contents, so the loop below has to upload
  // every entry, drawn this frame or not.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_) * kVertexBytes, nullptr, GL_STATIC_DRAW);
  for (const auto& [key, entry] : entries_) Upload(entry);
}

void GlStaticBatchCache::Sync(const RenderFrame& frame) {
  count_ = 0;
  Evict(frame);
  // count_ is already 0 here, so Draw does nothing after this early return.
  if (frame.staticDraws.empty() && !frame.shadow) return;
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    using V = RenderFrame::LitVertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexBytes, Offset(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_BYTE, GL_TRUE, kVertexBytes, Offset(offsetof(V, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexBytes, Offset(offsetof(V, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_SHORT, GL_FALSE, kVertexBytes, Offset(offsetof(V, surface)));
    // The element buffer binding is stored in the vertex array, so it has to be made while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
  }
  // The array buffer binding is not part of the vertex array, so it is made on each Sync for
  // Upload and Relayout to write through.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  bool relayout = false;
  std::vector<const RenderFrame::StaticDraw*> draws;
  for (const RenderFrame::StaticDraw& draw : frame.staticDraws) draws.push_back(&draw);
  if (frame.shadow) {
    for (const RenderFrame::StaticDraw& draw : frame.shadow->draws) draws.push_back(&draw);
  }
  for (const RenderFrame::StaticDraw* each : draws) {
    const RenderFrame::StaticDraw& draw = *each;
    auto [found, added] = entries_.try_emplace(draw.batch);
    Entry& e = found->second;
    // A batch that is both in view and casting a shadow comes up twice, and the second time its
    // revision matches. The added test is needed because a fresh entry's revision of 0 could equal
    // the draw's.
    if (!added && e.revision == draw.revision) continue;
    e.revision = draw.revision;
    // Shared ownership keeps the vertices alive, so Relayout can upload this batch again in a
    // frame that does not draw it.
    e.geometry = draw.geometry;
    ++uploads_;
    const std::size_t count = draw.geometry->vertices.size();
    if (!added && count <= e.room) {
      // With a relayout pending, the upload is left to Relayout, which sends every entry.
      if (!relayout) Upload(e);
      continue;
    }
    e.room = RoomFor(count);
    e.base = end_;
    end_ += e.room;
    ++layoutVersion_;  // indices counted from the old place are stale
    if (end_ > capacity_) relayout = true;
    if (!relayout) Upload(e);
  }
  if (relayout) Relayout(0);

  // The frame's indices count from each batch's own first vertex; here they count from the
  // buffer's start.
  upload_.resize(frame.staticIndices.size());
  for (const RenderFrame::StaticSegment& segment : frame.staticSegments) {
    // An index of 5 in a batch based at vertex 166 becomes 171. Every batch in staticDraws got its
    // entry in the loop above, so at() finds it.
    const auto base = static_cast<std::uint32_t>(entries_.at(frame.staticDraws[segment.draw].batch).base);
    for (std::size_t i = segment.first; i < segment.first + segment.count; ++i) {
      upload_[i] = frame.staticIndices[i] + base;
    }
  }
  count_ = frame.staticIndices.size();
  glBindVertexArray(vao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(std::uint32_t)),
               upload_.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
}

std::size_t GlStaticBatchCache::Base(std::uint64_t batch) const {
  auto found = entries_.find(batch);
  return found != entries_.end() ? found->second.base : 0;
}

void GlStaticBatchCache::DrawElements(unsigned elementBuffer, std::size_t count) const {
  if (count == 0 || vao_ == 0) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
  glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(end_ > 0 ? end_ - 1 : 0), static_cast<GLsizei>(count),
                      GL_UNSIGNED_INT, nullptr);
  // Binding elementBuffer changed the vertex array itself, so Sync's own index buffer is put back
  // for Draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBindVertexArray(0);
}

void GlStaticBatchCache::Draw(std::size_t first, std::size_t count) const {
  // Clamps the run to this frame's indices: with 90 of them, a run of 60 from index 60 is cut to
  // 30, and one starting past the end to 0.
  count = std::min(count, count_ > first ? count_ - first : 0);
  if (count == 0) return;
  glBindVertexArray(vao_);
  // The range spares the driver a scan of the indices for it.
  glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(end_ > 0 ? end_ - 1 : 0), static_cast<GLsizei>(count),
                      GL_UNSIGNED_INT, Offset(first * sizeof(std::uint32_t)));
  glBindVertexArray(0);
}

}  // namespace engine

/*
 * Copies meshes into GL buffers on first use and hands out the same copy on later frames, keyed by
 * the mesh's address. Get stamps an entry with the current frame number; EndFrame advances that
 * number and now and then frees entries whose stamp is old, while the destructor frees what
 * remains. An entry is filled once, so later changes to a mesh's data do not reach the GPU.
 */
#include "engine/render/GlMeshCache.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {
namespace {

// Frames a mesh may go undrawn before its GPU copy is let go.
constexpr std::size_t kKeepFrames = 600;

struct PackedVertex {
  Vector3 position;
  std::uint32_t normal;
};

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : entries_) Release(entry.gpu);
}

// GL ignores the name 0 when deleting, and the reset leaves every name 0, so releasing an empty
// copy deletes nothing.
void GlMeshCache::Release(Gpu& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertices);
  glDeleteBuffers(1, &gpu.indices);
  gpu = Gpu{};
}

// The reference stays good while other meshes are added, since unordered_map does not move its
// elements; it ends when EndFrame erases the entry.
const GlMeshCache::Gpu& GlMeshCache::Get(const std::shared_ptr<const MeshData>& mesh) {
  auto [found, added] = entries_.try_emplace(mesh.get());
  Entry& e = found->second;
  e.lastFrame = frame_;
  if (!added) return e.gpu;
  e.mesh = mesh;
  ++uploads_;
  std::vector<PackedVertex> vertices(mesh->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] = {mesh->positions[i],
                   RenderFrame::PackNormal(i < mesh->normals.size() ? mesh->normals[i] : Vector3(0, 1, 0))};
  }
  // Indices past the vertices would read outside the buffer: such triangles are dropped.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh->indices.size());
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const std::uint32_t* t = &mesh->indices[i];
    if (t[0] < vertices.size() && t[1] < vertices.size() && t[2] < vertices.size()) {
      indices.insert(indices.end(), t, t + 3);
    }
  }
  Gpu& g = e.gpu;
  g.indexCount = indices.size();
  // 65,536 vertices still fit 16 bits, as the highest index is 65535; with one more, index 65536
  // would be narrowed to 0.
  g.wideIndices = vertices.size() > 65536;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vertices);
  glGenBuffers(1, &g.indices);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), Offset(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_BYTE, GL_TRUE, sizeof(PackedVertex),
                        Offset(offsetof(PackedVertex, normal)));
  for (GLuint a = 2; a <= 6; ++a) {  // colour and model matrix, per instance
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // The vertex array records this binding, so it must be made while g.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  if (g.wideIndices) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  } else {
    std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)),
                 narrow.data(), GL_STATIC_DRAW);
  }
  glBindVertexArray(0);
  return g;
}

void GlMeshCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Checked on every 60th frame only: a mesh last drawn in frame 10 stays at frame 600 (590
    // behind) and goes at 660 (650 behind).
    if (frame_ - it->second.lastFrame < kKeepFrames) {
      ++it;
      continue;
    }
    Release(it->second.gpu);
    it = entries_.erase(it);
  }
}

}  // namespace engine

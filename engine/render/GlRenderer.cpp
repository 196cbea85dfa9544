#include "engine/render/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/render/GlShaders.h"
#include "engine/render/GlStaticBatchCache.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiOverlay.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

bool Mirrored(const Matrix4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }

}  // namespace

struct GlRenderer::Impl {
  // One mesh program per light count and fog combination, built when first needed.
  struct MeshProgram {
    GLuint program = 0;
    GLint viewProjection, eye, ambient, directionalDirection, directionalColour, pointPositionRange, pointColour, fog;
  };
  // Where one shape at one detail sits in the shared mesh buffers.
  struct MeshRange {
    std::size_t firstVertex = 0, firstIndex = 0, indexCount = 0;
  };
  // A run of instances in the instance buffer, drawn with one call.
  struct Group {
    std::size_t mesh;  // index into ranges
    std::size_t first, count;
    bool mirrored, plane;
  };

  bool es = false;
  std::string header;
  std::map<int, MeshProgram> meshPrograms;
  std::string meshError;
  GLuint plainProgram = 0;
  GLint plainViewProjection = -1;
  std::array<MeshRange, kPrimitiveMeshCount * PrimitiveGeometry::kDetailCount> ranges;
  GLuint instanceVao = 0, meshVertices = 0, meshIndices = 0, instanceBuffer = 0;
  std::vector<RenderFrame::Instance> instanceData;  // kept between frames to reuse the memory
  std::vector<Group> groups;
  GlStaticBatchCache staticCache;
  GLuint plainVao = 0, plainBuffer = 0;
  UiOverlay ui;
  bool uiReady = false;

  ~Impl() {
    glDeleteVertexArrays(1, &instanceVao);
    glDeleteBuffers(1, &meshVertices);
    glDeleteBuffers(1, &meshIndices);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &plainVao);
    glDeleteBuffers(1, &plainBuffer);
    for (auto& [key, p] : meshPrograms) glDeleteProgram(p.program);
    glDeleteProgram(plainProgram);
  }

  // Every shape at both details in one vertex and one index buffer, uploaded once.
  void UploadMeshes() {
    std::vector<Vector3> positions;
    std::vector<std::uint16_t> indices;
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
      for (std::size_t detail = 0; detail < PrimitiveGeometry::kDetailCount; ++detail) {
        const auto& mesh = PrimitiveGeometry::Shared(static_cast<PrimitiveMesh>(kind),
                                                     detail == 0 ? PrimitiveGeometry::Detail::Full
                                                                 : PrimitiveGeometry::Detail::Coarse);
        ranges[kind * PrimitiveGeometry::kDetailCount + detail] = {positions.size(), indices.size(),
                                                                   mesh.indices.size()};
        positions.insert(positions.end(), mesh.positions.begin(), mesh.positions.end());
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
      }
    }
    glGenVertexArrays(1, &instanceVao);
    glGenBuffers(1, &meshVertices);
    glGenBuffers(1, &meshIndices);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(instanceVao);
    glBindBuffer(GL_ARRAY_BUFFER, meshVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(Vector3)), positions.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 1; a <= 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  }

  // Lays the frame's instances out in the instance buffer: one run per shape, detail and
  // handedness (a mirrored instance shows its far sides to the eye under the same winding).
  void UploadInstances(const RenderFrame& frame) {
    instanceData.clear();
    groups.clear();
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
      for (std::size_t detail = 0; detail < PrimitiveGeometry::kDetailCount; ++detail) {
        const auto& list = detail == 0 ? frame.instances[kind] : frame.coarseInstances[kind];
        if (list.empty()) continue;
        const bool plane = static_cast<PrimitiveMesh>(kind) == PrimitiveMesh::Plane;
        for (bool mirrored : {false, true}) {
          std::size_t first = instanceData.size();
          for (const RenderFrame::Instance& instance : list) {
            if (Mirrored(instance.model) == mirrored) instanceData.push_back(instance);
          }
          if (instanceData.size() > first) {
            groups.push_back({kind * PrimitiveGeometry::kDetailCount + detail, first, instanceData.size() - first,
                              mirrored, plane});
          }
        }
      }
    }
    if (instanceData.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(RenderFrame::Instance)),
                 instanceData.data(), GL_STREAM_DRAW);
  }

  // Draws the instance runs of closed shapes (planes false) or of planes. Face culling is set
  // up by the caller for unmirrored instances; mirrored runs flip the front face.
  void DrawInstances(bool planes, GLenum frontFace) {
    bool bound = false;
    for (const Group& g : groups) {
      if (g.plane != planes) continue;
      if (!bound) {
        glBindVertexArray(instanceVao);
        bound = true;
      }
      const MeshRange& range = ranges[g.mesh];
      glBindBuffer(GL_ARRAY_BUFFER, meshVertices);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), Offset(range.firstVertex * sizeof(Vector3)));
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      constexpr GLsizei stride = sizeof(RenderFrame::Instance);
      const std::size_t base = g.first * sizeof(RenderFrame::Instance);
      glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(RenderFrame::Instance, colour)));
      for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(RenderFrame::Instance, model) + column * sizeof(Vector4)));
      }
      if (!planes) glFrontFace(g.mirrored ? (frontFace == GL_CCW ? GL_CW : GL_CCW) : frontFace);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_SHORT,
                              Offset(range.firstIndex * sizeof(std::uint16_t)), static_cast<GLsizei>(g.count));
    }
    if (bound) glBindVertexArray(0);
  }

  // Still batches and moving instances with the far sides of closed shapes culled by the GL,
  // nearest first so the depth test rejects hidden pixels before they are shaded; the planes
  // (usually the ground, behind everything) last.
  void DrawMeshes(const RenderFrame& frame, const Matrix4& viewProjection) {
    staticCache.Sync(frame);
    UploadInstances(frame);
    // The view may mirror the world (ours turns +Z forward into GL's -Z): the side facing the
    // eye then winds clockwise on screen.
    const GLenum front = Mirrored(frame.view) ? GL_CW : GL_CCW;
    glCullFace(GL_BACK);
    glFrontFace(front);
    const bool statics = !frame.staticDraws.empty(), instanced = !groups.empty();
    if (statics && UseMeshProgram(frame, viewProjection, false)) {
      glDisable(GL_CULL_FACE);  // only the sides facing the eye were sent
      staticCache.Draw(false);
    }
    if (instanced && UseMeshProgram(frame, viewProjection, true)) {
      glEnable(GL_CULL_FACE);
      DrawInstances(false, front);
      glFrontFace(front);
    }
    if (statics && UseMeshProgram(frame, viewProjection, false)) {
      glEnable(GL_CULL_FACE);
      staticCache.Draw(true);  // planes come there once each way round
    }
    if (instanced && UseMeshProgram(frame, viewProjection, true)) {
      glDisable(GL_CULL_FACE);
      DrawInstances(true, front);
    }
    glDisable(GL_CULL_FACE);
  }

  const MeshProgram* ProgramFor(int directional, int point, bool fog, bool instanced) {
    int key = directional * 100 + point * 4 + (fog ? 2 : 0) + (instanced ? 1 : 0);
    auto found = meshPrograms.find(key);
    if (found != meshPrograms.end()) return found->second.program != 0 ? &found->second : nullptr;
    std::string defines = "#define DIRECTIONAL_COUNT " + std::to_string(directional) + "\n#define POINT_COUNT " +
                          std::to_string(point) + "\n#define FOG " + (fog ? "1" : "0") + "\n#define INSTANCED " +
                          (instanced ? "1" : "0") + "\n";
    MeshProgram p;
    p.program = GlShaders::Link(header + defines, GlShaders::MeshVertex(), GlShaders::MeshFragment(), meshError);
    if (p.program != 0) {
      auto at = [&](const char* name) { return glGetUniformLocation(p.program, name); };
      p.viewProjection = at("uViewProjection");
      p.eye = at("uEye");
      p.ambient = at("uAmbient");
      p.directionalDirection = at("uDirectionalDirection");
      p.directionalColour = at("uDirectionalColour");
      p.pointPositionRange = at("uPointPositionRange");
      p.pointColour = at("uPointColour");
      p.fog = at("uFog");
    }
    auto& stored = meshPrograms[key] = p;  // a failed build is remembered, not retried every frame
    return stored.program != 0 ? &stored : nullptr;
  }

  // Puts the mesh program for the frame's lights and fog in use; false when it did not build.
  bool UseMeshProgram(const RenderFrame& frame, const Matrix4& viewProjection, bool instanced) {
    std::size_t dirCount = std::min(frame.directionalLights.size(), RenderFrame::kMaxDirectionalLights);
    std::size_t pointCount = std::min(frame.pointLights.size(), RenderFrame::kMaxPointLights);
    const MeshProgram* p = ProgramFor(static_cast<int>(dirCount), static_cast<int>(pointCount), frame.fog, instanced);
    if (p == nullptr) return false;
    glUseProgram(p->program);
    glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p->eye, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(p->ambient, 1, glm::value_ptr(frame.ambient));
    std::array<Vector3, RenderFrame::kMaxDirectionalLights> dirDirection{}, dirColour{};
    for (std::size_t i = 0; i < dirCount; ++i) {
      dirDirection[i] = frame.directionalLights[i].direction;
      dirColour[i] = frame.directionalLights[i].colour;
    }
    std::array<Vector4, RenderFrame::kMaxPointLights> pointPosition{};
    std::array<Vector3, RenderFrame::kMaxPointLights> pointColour{};
    for (std::size_t i = 0; i < pointCount; ++i) {
      const auto& light = frame.pointLights[i];
      pointPosition[i] = Vector4(light.position, light.range > 0.0f ? light.range : 1e-3f);
      pointColour[i] = light.colour;
    }
    if (dirCount > 0) {
      glUniform3fv(p->directionalDirection, static_cast<GLsizei>(dirCount), glm::value_ptr(dirDirection[0]));
      glUniform3fv(p->directionalColour, static_cast<GLsizei>(dirCount), glm::value_ptr(dirColour[0]));
    }
    if (pointCount > 0) {
      glUniform4fv(p->pointPositionRange, static_cast<GLsizei>(pointCount), glm::value_ptr(pointPosition[0]));
      glUniform3fv(p->pointColour, static_cast<GLsizei>(pointCount), glm::value_ptr(pointColour[0]));
    }
    Vector4 fog(frame.fogColour, frame.fogDensity);
    glUniform4fv(p->fog, 1, glm::value_ptr(fog));
    return true;
  }

  void DrawPlain(const std::vector<RenderFrame::Vertex>& vertices, GLenum mode, const Matrix4& viewProjection) {
    if (vertices.empty()) return;
    glUseProgram(plainProgram);
    glUniformMatrix4fv(plainViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(plainVao);
    glBindBuffer(GL_ARRAY_BUFFER, plainBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RenderFrame::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
  }
};

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string& error) {
  auto impl = std::make_unique<Impl>();
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  impl->es = version != nullptr && std::strstr(version, "OpenGL ES") != nullptr;
  impl->header = GlShaders::Header(impl->es);
  // Build the common case now so a broken shader shows at start, not mid-game.
  if (impl->ProgramFor(1, 0, false, false) == nullptr || impl->ProgramFor(1, 0, false, true) == nullptr) {
    error = impl->meshError;
    return false;
  }
  impl->plainProgram = GlShaders::Link(impl->header, GlShaders::PlainVertex(), GlShaders::PlainFragment(), error);
  if (impl->plainProgram == 0) return false;
  impl->plainViewProjection = glGetUniformLocation(impl->plainProgram, "uViewProjection");
  impl->UploadMeshes();
  glGenVertexArrays(1, &impl->plainVao);
  glGenBuffers(1, &impl->plainBuffer);
  glBindVertexArray(impl->plainVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->plainBuffer);
  constexpr GLsizei stride = sizeof(RenderFrame::Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderFrame::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderFrame::Vertex, colour)));
  glBindVertexArray(0);
  impl->uiReady = impl->ui.Init(impl->es ? "#version 300 es" : "#version 330");
  if (!impl->uiReady) {
    error = "the UI overlay could not start";
    return false;
  }
  impl_ = std::move(impl);
  return true;
}

void GlRenderer::Draw(const RenderFrame& frame, const UiDrawList* ui, int width, int height) {
  if (!impl_) return;
  glViewport(0, 0, width, height);
  glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, 1.0f);
  // ES has only the float form; desktop GL gained it in 4.1, so a 3.3 context keeps the double.
  if (impl_->es) {
    glClearDepthf(1.0f);
  } else {
    glClearDepth(1.0);
  }
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);

  Matrix4 viewProjection = frame.projection * frame.view;
  impl_->DrawMeshes(frame, viewProjection);
  impl_->DrawPlain(frame.lines, GL_LINES, viewProjection);

  // Blended geometry tests depth but does not write it, so overlapping quads all show.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  impl_->DrawPlain(frame.blended, GL_TRIANGLES, viewProjection);
  glDepthMask(GL_TRUE);

  glDisable(GL_DEPTH_TEST);
  if (ui != nullptr && impl_->uiReady) impl_->ui.Draw(*ui, width, height);
  glUseProgram(0);
}

void GlRenderer::Finish() { glFinish(); }

}  // namespace engine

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

#include "engine/render/GlMeshCache.h"
#include "engine/render/GlPostProcess.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlSky.h"
#include "engine/render/GlStaticBatchCache.h"
#include "engine/render/GlSubmitPacer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShapeMeshes.h"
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
    GLint viewProjection, eye, skyLight, groundLight, directionalDirection, directionalColour, pointPositionRange,
        pointColour, fog, exposure, shadowMatrix, shadowMap, time, skyHorizon, skyZenith;
  };
  // A run of instances in the instance buffer, drawn with one call.
  struct Group {
    const GlMeshCache::Gpu* mesh;
    std::size_t first, count;
    bool mirrored, open;
  };

  bool es = false;
  std::string header;
  std::map<int, MeshProgram> meshPrograms;
  std::string meshError;
  GLuint plainProgram = 0;
  GLint plainViewProjection = -1;
  GLuint instanceBuffer = 0;
  std::vector<RenderFrame::Instance> instanceData;  // kept between frames to reuse the memory
  std::vector<Group> groups;
  GlMeshCache meshCache;
  GlStaticBatchCache staticCache;
  GlSky sky;
  GlShadowMap shadowMap;
  bool shadowed = false;  // this frame's sun casts shadows
  GLuint plainVao = 0, plainBuffer = 0;
  UiOverlay ui;
  bool uiReady = false;
  int windowSamples = 0;  // the window's own multisampling (0: none)
  GlRenderTarget sceneTarget;
  GlPostProcess post;
  GlSubmitPacer pacer;

  ~Impl() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &plainVao);
    glDeleteBuffers(1, &plainBuffer);
    for (auto& [key, p] : meshPrograms) glDeleteProgram(p.program);
    glDeleteProgram(plainProgram);
  }

  // Lays the frame's instances out in the instance buffer: one run per mesh and handedness (a
  // mirrored instance shows its far sides to the eye under the same winding).
  void UploadInstances(const RenderFrame& frame) {
    instanceData.clear();
    groups.clear();
    for (const RenderFrame::MeshInstances& group : frame.instances) {
      if (group.items.empty() || !group.mesh) continue;
      const GlMeshCache::Gpu& gpu = meshCache.Get(group.mesh);
      if (gpu.indexCount == 0) continue;
      const bool open = group.mesh == ShapeMeshes::Get(PrimitiveMesh::Plane);
      for (bool mirrored : {false, true}) {
        std::size_t first = instanceData.size();
        for (const RenderFrame::Instance& instance : group.items) {
          if (Mirrored(instance.model) == mirrored) instanceData.push_back(instance);
        }
        if (instanceData.size() > first) groups.push_back({&gpu, first, instanceData.size() - first, mirrored, open});
      }
    }
    if (instanceData.empty()) return;
    if (instanceBuffer == 0) glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(RenderFrame::Instance)),
                 instanceData.data(), GL_STREAM_DRAW);
  }

  // The moving casters into the shadow map (its program in use): closed meshes only.
  void DrawInstanceDepths(const RenderFrame&) {
    for (const Group& g : groups) {
      if (g.open) continue;
      glBindVertexArray(g.mesh->vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      constexpr GLsizei stride = sizeof(RenderFrame::Instance);
      const std::size_t base = g.first * sizeof(RenderFrame::Instance);
      for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(RenderFrame::Instance, model) + column * sizeof(Vector4)));
      }
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(RenderFrame::Instance, colour)));
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.mesh->indexCount),
                              g.mesh->wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(g.count));
    }
    glBindVertexArray(0);
  }

  // Draws the instance runs of closed meshes (open false) or of open ones. Face culling is set
  // up by the caller for unmirrored instances; mirrored runs flip the front face.
  void DrawInstances(bool open, GLenum frontFace) {
    for (const Group& g : groups) {
      if (g.open != open) continue;
      glBindVertexArray(g.mesh->vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      constexpr GLsizei stride = sizeof(RenderFrame::Instance);
      const std::size_t base = g.first * sizeof(RenderFrame::Instance);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(RenderFrame::Instance, colour)));
      for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(RenderFrame::Instance, model) + column * sizeof(Vector4)));
      }
      if (!open) glFrontFace(g.mirrored ? (frontFace == GL_CCW ? GL_CW : GL_CCW) : frontFace);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.mesh->indexCount),
                              g.mesh->wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(g.count));
      pacer.Sent(g.mesh->indexCount * g.count);
    }
    glBindVertexArray(0);
  }

  // Moving instances with the far sides of closed meshes culled by the GL (usually near the
  // eye: the player, traffic), then the still batches, which send only what faces the eye,
  // nearest first with the planes last, so the depth test rejects hidden pixels before they
  // are shaded; open instanced meshes last.
  // Uploads what the frame draws and brings the sun's shadow map up to date (before the frame
  // buffer is cleared: the software rasteriser finishes a frame buffer's work when another is bound).
  void Prepare(const RenderFrame& frame) {
    staticCache.Sync(frame);
    UploadInstances(frame);
    shadowed = !frame.directionalLights.empty() &&
               shadowMap.Update(frame, staticCache, !groups.empty(), [&] { DrawInstanceDepths(frame); });
  }

  void DrawMeshes(const RenderFrame& frame, const Matrix4& viewProjection) {
    // The view may mirror the world (ours turns +Z forward into GL's -Z): the side facing the
    // eye then winds clockwise on screen.
    const GLenum front = Mirrored(frame.view) ? GL_CW : GL_CCW;
    glCullFace(GL_BACK);
    glFrontFace(front);
    const bool instanced = !groups.empty();
    if (instanced && UseMeshProgram(frame, viewProjection, true)) {
      glEnable(GL_CULL_FACE);
      DrawInstances(false, front);
      glFrontFace(front);
    }
    glDisable(GL_CULL_FACE);
    if (!frame.staticDraws.empty()) {
      // Each set of patterns with its own program, so a surface pays only for its own.
      for (const RenderFrame::ShadingRun& run : frame.staticShadingRuns) {
        if (run.count > 0 && UseMeshProgram(frame, viewProjection, false, static_cast<int>(run.shading))) {
          for (std::size_t at = 0; at < run.count;) {
            const std::size_t part = std::min(pacer.Room(), run.count - at);
            staticCache.Draw(run.first + at, part);
            pacer.Sent(part);
            at += part;
          }
        }
      }
    }
    if (instanced && UseMeshProgram(frame, viewProjection, true)) DrawInstances(true, front);
    meshCache.EndFrame();
  }

  const MeshProgram* ProgramFor(int directional, int point, bool fog, bool instanced, bool shadow = false,
                                int patterns = 0) {
    shadow = shadow && directional > 0;
    int key = directional * 10000 + point * 64 + patterns * 8 + (shadow ? 4 : 0) + (fog ? 2 : 0) + (instanced ? 1 : 0);
    auto found = meshPrograms.find(key);
    if (found != meshPrograms.end()) return found->second.program != 0 ? &found->second : nullptr;
    // Roads and paving are laid out by where on their object a point is.
    const bool laidOut = patterns == static_cast<int>(RenderFrame::Shading::Road) ||
                         patterns == static_cast<int>(RenderFrame::Shading::Paving);
    std::string defines = "#define DIRECTIONAL_COUNT " + std::to_string(directional) + "\n#define POINT_COUNT " +
                          std::to_string(point) + "\n#define FOG " + (fog ? "1" : "0") + "\n#define INSTANCED " +
                          (instanced ? "1" : "0") + "\n#define SHADOW " + (shadow ? "1" : "0") + "\n#define PATTERNS " +
                          std::to_string(patterns) + "\n#define LAID_OUT " + (laidOut ? "1" : "0") +
                          "\n#define SHADOW_TEXEL " + std::to_string(1.0 / GlShadowMap::kSize) + "\n";
    MeshProgram p;
    p.program = GlShaders::Link(header + defines, GlShaders::MeshVertex(), GlShaders::MeshFragment(), meshError);
    if (p.program != 0) {
      auto at = [&](const char* name) { return glGetUniformLocation(p.program, name); };
      p.viewProjection = at("uViewProjection");
      p.eye = at("uEye");
      p.skyLight = at("uSkyLight");
      p.groundLight = at("uGroundLight");
      p.exposure = at("uExposure");
      p.directionalDirection = at("uDirectionalDirection");
      p.directionalColour = at("uDirectionalColour");
      p.pointPositionRange = at("uPointPositionRange");
      p.pointColour = at("uPointColour");
      p.fog = at("uFog");
      p.shadowMatrix = at("uShadowMatrix");
      p.shadowMap = at("uShadowMap");
      p.time = at("uTime");
      p.skyHorizon = at("uSkyHorizon");
      p.skyZenith = at("uSkyZenith");
    }
    auto& stored = meshPrograms[key] = p;  // a failed build is remembered, not retried every frame
    return stored.program != 0 ? &stored : nullptr;
  }

  // Puts the mesh program for the frame's lights and fog in use; false when it did not build.
  bool UseMeshProgram(const RenderFrame& frame, const Matrix4& viewProjection, bool instanced, int patterns = 0) {
    std::size_t dirCount = std::min(frame.directionalLights.size(), RenderFrame::kMaxDirectionalLights);
    std::size_t pointCount = std::min(frame.pointLights.size(), RenderFrame::kMaxPointLights);
    const MeshProgram* p =
        ProgramFor(static_cast<int>(dirCount), static_cast<int>(pointCount), frame.fog, instanced, shadowed, patterns);
    if (p == nullptr) return false;
    glUseProgram(p->program);
    if (shadowed && dirCount > 0) {
      glUniformMatrix4fv(p->shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMap.ShadowMatrix()));
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
      glUniform1i(p->shadowMap, 1);
      glActiveTexture(GL_TEXTURE0);
    }
    glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p->eye, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(p->skyLight, 1, glm::value_ptr(frame.skyLight));
    glUniform3fv(p->groundLight, 1, glm::value_ptr(frame.groundLight));
    glUniform1f(p->exposure, frame.exposure);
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
    // What water mirrors: the sky, or under water the fog it is lost in.
    const Vector3 horizon = frame.sky ? frame.skyHorizon : frame.fog ? frame.fogColour : Vector3(frame.clearColour);
    const Vector3 zenith = frame.sky ? frame.skyZenith : horizon;
    glUniform1f(p->time, frame.time);
    glUniform3fv(p->skyHorizon, 1, glm::value_ptr(horizon));
    glUniform3fv(p->skyZenith, 1, glm::value_ptr(zenith));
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
  if (impl->ProgramFor(1, 0, false, false) == nullptr || impl->ProgramFor(1, 0, false, true) == nullptr ||
      impl->ProgramFor(1, 0, true, false, true) == nullptr || impl->ProgramFor(1, 0, true, true, true) == nullptr) {
    error = impl->meshError;
    return false;
  }
  impl->plainProgram = GlShaders::Link(impl->header, GlShaders::PlainVertex(), GlShaders::PlainFragment(), error);
  if (impl->plainProgram == 0) return false;
  impl->plainViewProjection = glGetUniformLocation(impl->plainProgram, "uViewProjection");
  if (!impl->sky.Init(impl->header, error)) return false;
  if (!impl->shadowMap.Init(impl->header, error)) return false;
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
  if (!impl->post.Init(impl->header, error)) return false;
  GLint samples = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLES, &samples);
  impl->windowSamples = samples > 1 ? samples : 0;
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
  impl_->Prepare(frame);
  // Offscreen only when a pass has work: the window's multisampling already smooths edges. The
  // offscreen target has one sample a pixel, so while a filter is on the edge filter stands in.
  const bool smoothEdges =
      antiAliasing_ == AntiAliasing::Post ||
      (antiAliasing_ == AntiAliasing::Auto && (impl_->windowSamples == 0 || frame.filters.Any()));
  const bool offscreen = (smoothEdges || frame.filters.Any()) && impl_->sceneTarget.Bind(width, height);
  if (!offscreen) glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
  impl_->pacer.Reset();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);

  Matrix4 viewProjection = frame.projection * frame.view;
  impl_->DrawMeshes(frame, viewProjection);
  impl_->sky.Draw(frame, viewProjection);
  impl_->DrawPlain(frame.lines, GL_LINES, viewProjection);

  // Blended geometry tests depth but does not write it, so overlapping quads all show.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  impl_->DrawPlain(frame.blended, GL_TRIANGLES, viewProjection);
  glDepthMask(GL_TRUE);

  glDisable(GL_DEPTH_TEST);
  if (offscreen) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    impl_->post.Draw(impl_->sceneTarget.ColourTexture(), width, height, smoothEdges, frame.filters, frame.time);
  }
  // The UI after the pass: its text is already smooth and must not be filtered again.
  if (ui != nullptr && impl_->uiReady) impl_->ui.Draw(*ui, width, height);
  glUseProgram(0);
  // Started now, the last part is shaded while the caller gets the next frame ready; the swap
  // waits for what is left of it.
  glFlush();
}

void GlRenderer::Finish() { glFinish(); }

std::string GlRenderer::AntiAliasingInUse() const {
  if (antiAliasing_ == AntiAliasing::Off) return "off";
  if (antiAliasing_ == AntiAliasing::Auto && impl_ && impl_->windowSamples > 0) {
    return "msaa" + std::to_string(impl_->windowSamples) + "x";
  }
  return "post";
}

}  // namespace engine

#include "engine/render/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <map>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiOverlay.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Shader bodies stay within GLSL ES 3.00; only the first line differs between desktop and ES.
constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\n";

// Primitives arrive already in world space: the renderer merges every instance into one
// buffer on the CPU, because the software rasteriser pays dearly per instance and per draw.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColour;
void main() {
  vWorld = aPosition;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Flat shading: the face normal comes from how the world position changes across the pixel
// (so vertices can be shared), turned to face the eye so open shapes (planes) light on both sides.
// Light counts and fog are compiled in (one program per combination): fixed loops unroll, which
// the software rasteriser shades much faster than loops over uniform counts.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColour;
out vec4 oColour;
uniform vec3 uEye;
uniform vec3 uAmbient;
#if DIRECTIONAL_COUNT > 0
uniform vec3 uDirectionalDirection[DIRECTIONAL_COUNT];
uniform vec3 uDirectionalColour[DIRECTIONAL_COUNT];
#endif
#if POINT_COUNT > 0
uniform vec4 uPointPositionRange[POINT_COUNT];
uniform vec3 uPointColour[POINT_COUNT];
#endif
uniform vec4 uFog;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toEye = uEye - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient;
#if DIRECTIONAL_COUNT > 0
  for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
    light += uDirectionalColour[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
  }
#endif
#if POINT_COUNT > 0
  for (int i = 0; i < POINT_COUNT; ++i) {
    vec3 d = uPointPositionRange[i].xyz - vWorld;
    float fade = clamp(1.0 - length(d) / uPointPositionRange[i].w, 0.0, 1.0);
    light += uPointColour[i] * max(dot(n, normalize(d)), 0.0) * fade * fade;
  }
#endif
  vec3 colour = vColour.rgb * light;
#if FOG
  colour = mix(uFog.rgb, colour, exp(-uFog.w * length(toEye)));
#endif
  oColour = vec4(colour, vColour.a);
}
)";

constexpr const char* kPlainVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kPlainFragment = R"(
in vec4 vColour;
out vec4 oColour;
void main() { oColour = vColour; }
)";

GLuint Compile(GLenum kind, const std::string& header, const char* body, std::string& error) {
  GLuint shader = glCreateShader(kind);
  const char* parts[] = {header.c_str(), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const std::string& header, const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex, error);
  GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, header, fragment, error) : 0;
  if (fs == 0) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

struct GlRenderer::Impl {

  // One mesh program per light count and fog combination, built when first needed.
  struct MeshProgram {
    GLuint program = 0;
    GLint viewProjection, eye, ambient, directionalDirection, directionalColour, pointPositionRange, pointColour, fog;
  };
  std::string header;
  std::map<int, MeshProgram> meshPrograms;
  std::string meshError;
  GLuint plainProgram = 0;
  std::array<PrimitiveGeometry::Mesh, kPrimitiveMeshCount> meshes, coarseMeshes;
  GLuint batchVao = 0, batchVertices = 0, batchIndices = 0;
  std::vector<RenderFrame::Vertex> batch;  // kept between frames to reuse the memory
  std::vector<std::uint32_t> batchIndexData;
  GLuint plainVao = 0, plainBuffer = 0;
  UiOverlay ui;
  bool uiReady = false;

  GLint plainViewProjection = -1;

  ~Impl() {
    glDeleteVertexArrays(1, &batchVao);
    glDeleteBuffers(1, &batchVertices);
    glDeleteBuffers(1, &batchIndices);
    glDeleteVertexArrays(1, &plainVao);
    glDeleteBuffers(1, &plainBuffer);
    for (auto& [key, p] : meshPrograms) glDeleteProgram(p.program);
    glDeleteProgram(plainProgram);
  }

  // A vertex array of RenderFrame::Vertex (position, colour) over buffer, optionally indexed.
  static void SetUpVertexArray(GLuint& vao, GLuint& buffer, GLuint* indices) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(RenderFrame::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderFrame::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderFrame::Vertex, colour)));
    if (indices != nullptr) {
      glGenBuffers(1, indices);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *indices);
    }
    glBindVertexArray(0);
  }

  // Closed shapes wind counter-clockwise seen from outside; a mirrored instance (negative
  // determinant) turns that inside out, so its triangles are written the other way round.
  // Their far sides are dropped here, by which side of each face the eye is on: the software
  // rasteriser would otherwise run every one of them through its vertex stage only to cull it.
  // (Done on the CPU rather than by the GL's face culling, whose window-space winding depends on
  // the handedness of the view.)
  void AppendInstances(const PrimitiveGeometry::Mesh& mesh, const std::vector<RenderFrame::Instance>& instances,
                       const Vector3& eye, bool closed) {
    for (const RenderFrame::Instance& instance : instances) {
      auto base = static_cast<std::uint32_t>(batch.size());
      for (const Vector3& p : mesh.positions) batch.push_back({Vector3(instance.model * Vector4(p, 1.0f)), instance.colour});
      bool mirrored = glm::determinant(glm::mat3(instance.model)) < 0.0f;
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1], c = base + mesh.indices[i + 2];
        if (mirrored) std::swap(b, c);
        if (closed) {
          const Vector3& pa = batch[a].position;
          const Vector3 normal = glm::cross(batch[b].position - pa, batch[c].position - pa);
          if (glm::dot(normal, eye - pa) <= 0.0f) continue;
        }
        batchIndexData.insert(batchIndexData.end(), {a, b, c});
      }
    }
  }

  const MeshProgram* ProgramFor(int directional, int point, bool fog) {
    int key = directional * 100 + point * 2 + (fog ? 1 : 0);
    auto found = meshPrograms.find(key);
    if (found != meshPrograms.end()) return found->second.program != 0 ? &found->second : nullptr;
    std::string defines = "#define DIRECTIONAL_COUNT " + std::to_string(directional) + "\n#define POINT_COUNT " +
                          std::to_string(point) + "\n#define FOG " + (fog ? "1" : "0") + "\n";
    MeshProgram p;
    p.program = Link(header + defines, kMeshVertex, kMeshFragment, meshError);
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

  void DrawMeshes(const RenderFrame& frame, const Matrix4& viewProjection) {
    std::size_t dirCount = std::min(frame.directionalLights.size(), RenderFrame::kMaxDirectionalLights);
    std::size_t pointCount = std::min(frame.pointLights.size(), RenderFrame::kMaxPointLights);
    const MeshProgram* p = ProgramFor(static_cast<int>(dirCount), static_cast<int>(pointCount), frame.fog);
    if (p == nullptr) return;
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

    // Shapes in enum order put planes (usually the ground, behind everything) last, so the
    // depth test rejects most of their pixels before shading. Closed shapes come without their
    // far sides (see AppendInstances); planes are open and lit from either side.
    batch.clear();
    batchIndexData.clear();
    for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
      const bool closed = static_cast<PrimitiveMesh>(kind) != PrimitiveMesh::Plane;
      AppendInstances(meshes[kind], frame.instances[kind], frame.cameraPosition, closed);
      AppendInstances(coarseMeshes[kind], frame.coarseInstances[kind], frame.cameraPosition, closed);
    }
    if (batchIndexData.empty()) return;
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(RenderFrame::Vertex)), batch.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndexData.size() * sizeof(std::uint32_t)),
                 batchIndexData.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndexData.size()), GL_UNSIGNED_INT, Offset(0));
    glBindVertexArray(0);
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
  bool es = version != nullptr && std::strstr(version, "OpenGL ES") != nullptr;
  impl->header = es ? kEsHeader : kDesktopHeader;
  // Build the common case now so a broken shader shows at start, not mid-game.
  if (impl->ProgramFor(1, 0, false) == nullptr) {
    error = impl->meshError;
    return false;
  }
  impl->plainProgram = Link(impl->header, kPlainVertex, kPlainFragment, error);
  if (impl->plainProgram == 0) return false;
  impl->plainViewProjection = glGetUniformLocation(impl->plainProgram, "uViewProjection");
  for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
    auto shape = static_cast<PrimitiveMesh>(kind);
    impl->meshes[kind] = PrimitiveGeometry::Build(shape, PrimitiveGeometry::Detail::Full);
    impl->coarseMeshes[kind] = PrimitiveGeometry::Build(shape, PrimitiveGeometry::Detail::Coarse);
  }
  Impl::SetUpVertexArray(impl->batchVao, impl->batchVertices, &impl->batchIndices);
  Impl::SetUpVertexArray(impl->plainVao, impl->plainBuffer, nullptr);
  impl->uiReady = impl->ui.Init(es ? "#version 300 es" : "#version 330");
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
  glClearDepth(1.0);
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

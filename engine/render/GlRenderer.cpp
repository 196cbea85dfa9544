#include "engine/render/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstring>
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

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColour;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColour = aColour;
  gl_Position = uViewProjection * world;
}
)";

// Flat shading: the face normal comes from how the world position changes across the pixel,
// turned to face the eye so open shapes (planes) light on both sides.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColour;
out vec4 oColour;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColour[4];
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColour[8];
uniform vec4 uFog;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toEye = uEye - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient;
  for (int i = 0; i < uDirectionalCount; ++i) {
    light += uDirectionalColour[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
  }
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPositionRange[i].xyz - vWorld;
    float fade = clamp(1.0 - length(d) / uPointPositionRange[i].w, 0.0, 1.0);
    light += uPointColour[i] * max(dot(n, normalize(d)), 0.0) * fade * fade;
  }
  vec3 colour = vColour.rgb * light;
  float keep = exp(-uFog.w * length(toEye));
  oColour = vec4(mix(uFog.rgb, colour, keep), vColour.a);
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
  struct Mesh {
    GLuint vao = 0, vertices = 0, instances = 0;
    GLsizei count = 0;
  };

  GLuint meshProgram = 0, plainProgram = 0;
  std::array<Mesh, kPrimitiveMeshCount> meshes;
  GLuint plainVao = 0, plainBuffer = 0;
  UiOverlay ui;
  bool uiReady = false;

  struct MeshUniforms {
    GLint viewProjection, eye, ambient, directionalCount, directionalDirection, directionalColour, pointCount,
        pointPositionRange, pointColour, fog;
  } mu{};
  GLint plainViewProjection = -1;

  ~Impl() {
    for (Mesh& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vertices);
      glDeleteBuffers(1, &m.instances);
    }
    glDeleteVertexArrays(1, &plainVao);
    glDeleteBuffers(1, &plainBuffer);
    glDeleteProgram(meshProgram);
    glDeleteProgram(plainProgram);
  }

  void SetUpMesh(Mesh& m, const std::vector<Vector3>& triangles) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.instances);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Vector3)), triangles.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), Offset(0));
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    constexpr GLsizei stride = sizeof(RenderFrame::Instance);
    for (GLuint column = 0; column < 5; ++column) {  // four model columns, then the colour
      glEnableVertexAttribArray(1 + column);
      glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, stride, Offset(column * sizeof(Vector4)));
      glVertexAttribDivisor(1 + column, 1);
    }
    m.count = static_cast<GLsizei>(triangles.size());
    glBindVertexArray(0);
  }

  void SetUpPlain() {
    glGenVertexArrays(1, &plainVao);
    glGenBuffers(1, &plainBuffer);
    glBindVertexArray(plainVao);
    glBindBuffer(GL_ARRAY_BUFFER, plainBuffer);
    constexpr GLsizei stride = sizeof(RenderFrame::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderFrame::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderFrame::Vertex, colour)));
    glBindVertexArray(0);
  }

  void DrawMeshes(const RenderFrame& frame, const Matrix4& viewProjection) {
    glUseProgram(meshProgram);
    glUniformMatrix4fv(mu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(mu.eye, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(mu.ambient, 1, glm::value_ptr(frame.ambient));
    std::array<Vector3, RenderFrame::kMaxDirectionalLights> dirDirection{}, dirColour{};
    std::size_t dirCount = std::min(frame.directionalLights.size(), dirDirection.size());
    for (std::size_t i = 0; i < dirCount; ++i) {
      dirDirection[i] = frame.directionalLights[i].direction;
      dirColour[i] = frame.directionalLights[i].colour;
    }
    std::array<Vector4, RenderFrame::kMaxPointLights> pointPosition{};
    std::array<Vector3, RenderFrame::kMaxPointLights> pointColour{};
    std::size_t pointCount = std::min(frame.pointLights.size(), pointPosition.size());
    for (std::size_t i = 0; i < pointCount; ++i) {
      const auto& p = frame.pointLights[i];
      pointPosition[i] = Vector4(p.position, p.range > 0.0f ? p.range : 1e-3f);
      pointColour[i] = p.colour;
    }
    glUniform1i(mu.directionalCount, static_cast<GLint>(dirCount));
    glUniform3fv(mu.directionalDirection, 4, glm::value_ptr(dirDirection[0]));
    glUniform3fv(mu.directionalColour, 4, glm::value_ptr(dirColour[0]));
    glUniform1i(mu.pointCount, static_cast<GLint>(pointCount));
    glUniform4fv(mu.pointPositionRange, 8, glm::value_ptr(pointPosition[0]));
    glUniform3fv(mu.pointColour, 8, glm::value_ptr(pointColour[0]));
    Vector4 fog(frame.fogColour, frame.fog ? frame.fogDensity : 0.0f);
    glUniform4fv(mu.fog, 1, glm::value_ptr(fog));

    for (std::size_t kind = 0; kind < meshes.size(); ++kind) {
      const auto& instances = frame.instances[kind];
      if (instances.empty()) continue;
      Mesh& m = meshes[kind];
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.instances);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(RenderFrame::Instance)),
                   instances.data(), GL_STREAM_DRAW);
      glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(instances.size()));
    }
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
  std::string header = es ? kEsHeader : kDesktopHeader;
  impl->meshProgram = Link(header, kMeshVertex, kMeshFragment, error);
  impl->plainProgram = impl->meshProgram != 0 ? Link(header, kPlainVertex, kPlainFragment, error) : 0;
  if (impl->plainProgram == 0) return false;

  GLuint p = impl->meshProgram;
  impl->mu = {glGetUniformLocation(p, "uViewProjection"),
              glGetUniformLocation(p, "uEye"),
              glGetUniformLocation(p, "uAmbient"),
              glGetUniformLocation(p, "uDirectionalCount"),
              glGetUniformLocation(p, "uDirectionalDirection"),
              glGetUniformLocation(p, "uDirectionalColour"),
              glGetUniformLocation(p, "uPointCount"),
              glGetUniformLocation(p, "uPointPositionRange"),
              glGetUniformLocation(p, "uPointColour"),
              glGetUniformLocation(p, "uFog")};
  impl->plainViewProjection = glGetUniformLocation(impl->plainProgram, "uViewProjection");
  for (std::size_t kind = 0; kind < kPrimitiveMeshCount; ++kind) {
    impl->SetUpMesh(impl->meshes[kind], PrimitiveGeometry::Build(static_cast<PrimitiveMesh>(kind)));
  }
  impl->SetUpPlain();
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

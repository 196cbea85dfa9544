#include "engine/render/GlShaders.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {
namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\n";

// Instanced shapes read their model matrix and colour per instance; static batches come in
// world space with a colour per vertex.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
#if INSTANCED
layout(location = 2) in mat4 aModel;
#endif
uniform mat4 uViewProjection;
out vec3 vWorld;
flat out vec4 vColour;  // one colour per object: nothing to interpolate
void main() {
#if INSTANCED
  vec4 world = aModel * vec4(aPosition, 1.0);
#else
  vec4 world = vec4(aPosition, 1.0);
#endif
  vWorld = world.xyz;
  vColour = aColour;
  gl_Position = uViewProjection * world;
}
)";

// Flat shading: the face normal comes from how the world position changes across the pixel
// (so vertices can be shared), turned to face the eye so open shapes (planes) light on both sides.
// Light counts and fog are compiled in (one program per combination): fixed loops unroll, which
// the software rasteriser shades much faster than loops over uniform counts.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
flat in vec4 vColour;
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

GLuint LinkProgram(const std::string& header, const char* vertex, const char* fragment, std::string& error) {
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

}  // namespace

const char* GlShaders::Header(bool es) { return es ? kEsHeader : kDesktopHeader; }
const char* GlShaders::MeshVertex() { return kMeshVertex; }
const char* GlShaders::MeshFragment() { return kMeshFragment; }
const char* GlShaders::PlainVertex() { return kPlainVertex; }
const char* GlShaders::PlainFragment() { return kPlainFragment; }

unsigned GlShaders::Link(const std::string& header, const char* vertex, const char* fragment, std::string& error) {
  return LinkProgram(header, vertex, fragment, error);
}

}  // namespace engine

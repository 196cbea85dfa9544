#include "engine/render/GlShaders.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {
namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\n";

// Instanced meshes read their model matrix and colour per instance; static batches come in
// world space with a colour per vertex. Colours arrive in sRGB and are lit in linear light
// (squaring is close enough to the sRGB curve, and cheap on a software rasteriser).
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aNormal;
layout(location = 2) in vec4 aColour;
#if INSTANCED
layout(location = 3) in mat4 aModel;
#endif
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec3 vAlbedo;  // one colour per object: nothing to interpolate
flat out float vPattern;
#if SHADOW
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
void main() {
#if INSTANCED
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The inverse transpose of rotation times scale: divide by each axis's scale squared.
  mat3 m = mat3(aModel);
  vNormal = m * (aNormal.xyz / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
#else
  vec4 world = vec4(aPosition, 1.0);
  vNormal = aNormal.xyz;
#endif
  vWorld = world.xyz;
  vAlbedo = aColour.rgb * aColour.rgb;
  vPattern = aColour.a;
#if SHADOW
  vShadow = (uShadowMatrix * world).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Per-pixel normals from the mesh, the sun's shadow, light from the sky above and the ground
// below plus the sun and the lamps, the towers' windows, then tone mapping with the sRGB curve,
// then fog by distance. Light counts, fog, the shadow and the patterns are compiled in (one
// program per combination): fixed loops unroll and unused parts cost nothing, which the
// software rasteriser, shading both sides of every branch, needs.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec3 vAlbedo;
flat in float vPattern;
out vec4 oColour;
#if SHADOW
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
uniform vec3 uEye;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
#if DIRECTIONAL_COUNT > 0
uniform vec3 uDirectionalDirection[DIRECTIONAL_COUNT];
uniform vec3 uDirectionalColour[DIRECTIONAL_COUNT];
#endif
#if POINT_COUNT > 0
uniform vec4 uPointPositionRange[POINT_COUNT];
uniform vec3 uPointColour[POINT_COUNT];
#endif
uniform vec4 uFog;
uniform float uExposure;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;  // the far side of an open shape
  vec3 albedo = vAlbedo;
#if PATTERNS
  if (vPattern < 0.8 && vPattern > 0.5) {
    // A tower's walls: a grid of windows (dark glass with a little sky in it) between floor
    // bands, fading to its average colour where a window gets smaller than a few pixels so
    // far walls do not shimmer.
    vec2 at = vec2(abs(n.x) > abs(n.z) ? vWorld.z : vWorld.x, vWorld.y) * vec2(1.0 / 2.6, 1.0 / 3.4);
    vec2 cell = fract(at);
    vec2 size = fwidth(at);
    float window = step(0.22, cell.x) * step(cell.x, 0.78) * step(0.28, cell.y) * step(cell.y, 0.86);
    float detail = clamp(1.6 - 6.0 * max(size.x, size.y), 0.0, 1.0) * (1.0 - abs(n.y));
    vec3 glass = mix(vec3(0.05, 0.07, 0.10), uSkyLight * 0.35, 0.5);
    albedo = mix(albedo, mix(albedo * 0.78, glass, window), detail);
  }
#endif
  vec3 light = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
#if DIRECTIONAL_COUNT > 0
  for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
    float direct = max(dot(n, -uDirectionalDirection[i]), 0.0);
#if SHADOW
    if (i == 0) direct *= texture(uShadowMap, vShadow);  // the sun's
#endif
    light += uDirectionalColour[i] * direct;
  }
#endif
#if POINT_COUNT > 0
  for (int i = 0; i < POINT_COUNT; ++i) {
    vec3 d = uPointPositionRange[i].xyz - vWorld;
    float fade = clamp(1.0 - length(d) / uPointPositionRange[i].w, 0.0, 1.0);
    light += uPointColour[i] * max(dot(n, normalize(d)), 0.0) * fade * fade;
  }
#endif
  // A glowing part (lamps, eyes, screens) adds its own light.
  light += vec3(clamp(1.0 - vPattern * 2.2222, 0.0, 1.0) * 2.5);
  vec3 c = albedo * light * uExposure;
  // Tone mapping and the sRGB curve in one: highlights roll off instead of clipping, dark
  // tones are lifted as the screen's curve asks (close to a filmic curve's square root, for
  // one division a channel).
  c = c * 1.03 / (c + 0.2);
#if FOG
  // On screen colours, so far things fade to exactly the sky's horizon. Thickening with the
  // distance squared: clear near the eye, and no root or exponential per pixel.
  vec3 away = (uEye - vWorld) * uFog.w;
  c = mix(uFog.rgb, c, 1.0 / (1.0 + 1.7 * dot(away, away)));
#endif
  oColour = vec4(c, 1.0);
}
)";

// The sky: one triangle over the screen at the far plane, drawn after the opaque world so only
// the pixels nothing covers are shaded. A gradient from the horizon to the zenith, the sun's
// disc and glow, and clouds from two samples of a tiling noise, thinning towards the horizon.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vRay;
out vec4 oColour;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDisc;
uniform vec3 uToSun;
uniform float uClouds;
uniform float uTime;
uniform sampler2D uNoise;
void main() {
  vec3 d = normalize(vRay);
  float up = max(d.y, 0.0);
  vec3 c = mix(uHorizon, uZenith, sqrt(up));
  vec2 uv = d.xz / (up + 0.12) * 0.07 + vec2(uTime * 0.004, uTime * 0.0015);
  float n = texture(uNoise, uv).r * 0.65 + texture(uNoise, uv * 2.9 + vec2(0.37, 0.11)).r * 0.35;
  float cover = smoothstep(1.0 - uClouds, 1.25 - uClouds, n) * smoothstep(0.0, 0.25, up);
  vec3 cloud = mix(vec3(0.97, 0.98, 1.0), uHorizon * 0.82, n * 0.6);
  c = mix(c, cloud, cover * 0.9);
  float s = max(dot(d, uToSun), 0.0);
  float s4 = s * s * s * s;
  float s32 = s4 * s4 * s4 * s4;
  s32 *= s32;
  float disc = smoothstep(0.9986, 0.9993, s);
  c += uSunDisc * (s32 * 0.35 + s4 * 0.08 + disc * (1.0 - cover * 0.8));
  oColour = vec4(min(c, vec3(1.0)), 1.0);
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
const char* GlShaders::SkyVertex() { return kSkyVertex; }
const char* GlShaders::SkyFragment() { return kSkyFragment; }
const char* GlShaders::PlainFragment() { return kPlainFragment; }

unsigned GlShaders::Link(const std::string& header, const char* vertex, const char* fragment, std::string& error) {
  return LinkProgram(header, vertex, fragment, error);
}

}  // namespace engine

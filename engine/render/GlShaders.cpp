#include "engine/render/GlShaders.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {
namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\n";

// Instanced meshes read their model matrix and colour per instance; static batches come in
// world space with a colour per vertex, and where on its object each vertex is (roads and
// paving are laid out by it). Colours arrive in sRGB and are lit in linear light (squaring is
// close enough to the sRGB curve, and cheap on a software rasteriser). The colour's alpha is the
// surface code (SurfaceCode): the pattern in the top three bits, its parameter in the low five;
// it is taken apart here, once a vertex, rather than once a pixel.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aNormal;
layout(location = 2) in vec4 aColour;
#if INSTANCED
layout(location = 3) in mat4 aModel;
#elif LAID_OUT
layout(location = 3) in vec2 aSurface;  // sixteenths of a metre from the object's middle
#endif
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec3 vAlbedo;  // one colour per object: nothing to interpolate
// The pattern, its parameter, and the sun's highlight: its sharpness and its strength.
flat out vec4 vMaterial;
#if LAID_OUT
out vec2 vSurface;
flat out vec2 vHalf;  // a box's corners are all its half size away from its middle
#endif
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
  float code = floor(aColour.a * 255.0 + 0.5);
  float pattern = floor(code / 32.0);
  float parameter = (code - pattern * 32.0) / 31.0;
  // A glow's parameter is its strength, else (but for a road's paint) the roughness.
  float gloss = pattern < 0.5 ? 0.0 : 1.0 - parameter;
  float sharpness = exp2(1.0 + 10.0 * gloss);
  // Normalised so a sharp highlight is small and bright, a broad one dim: shiny paint and glass
  // glint, concrete only sheens.
  vMaterial = vec4(pattern, parameter, sharpness, (0.03 + 0.45 * gloss * gloss) * (sharpness + 8.0) / 25.0);
#if LAID_OUT
  vSurface = aSurface * (1.0 / 16.0);
  vHalf = abs(vSurface);
#endif
#if SHADOW
  vShadow = (uShadowMatrix * world).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Per-pixel normals from the mesh, the sun's shadow (two filtered taps a turned step apart, for
// softer edges at half the price of four), light from the sky above and the ground below plus the sun with its highlight
// and the lamps, the surface's pattern, then tone mapping with the sRGB curve, then fog by
// distance. Light counts, fog, the shadow and the pattern (RenderFrame::Shading: 1 towers'
// walls, 2 roads, 3 paving, 4 grass, 5 water) are compiled in, one program per combination:
// fixed loops unroll and unused parts cost nothing, which the software rasteriser, shading both
// sides of every branch, needs. The ground's patterns are rough: no highlight. Patterns fade to
// their average where their detail gets smaller than a pixel, so far surfaces do not shimmer.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec3 vAlbedo;
flat in vec4 vMaterial;
#if LAID_OUT
in vec2 vSurface;
flat in vec2 vHalf;
#endif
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
#if PATTERNS == 5
uniform float uTime;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyZenith;
#endif
#define SPECULAR (PATTERNS < 2 || PATTERNS > 4)
// 1 inside [-half, half] around 0, with edges a pixel soft; a line thinner than a pixel keeps
// only its share of it.
float Band(float x, float halfWidth, float pixel) {
  return clamp((halfWidth - abs(x)) / pixel + 0.5, 0.0, 1.0) * min(2.0 * halfWidth / pixel, 1.0);
}
// Stripes of a period, on for the half round each whole one; grey where a period is under two pixels.
float Stripes(float x, float period, float pixel) {
  float d = (abs(fract(x / period) - 0.5) - 0.25) * period;  // into the stripe, < 0 out of it
  float s = clamp(d / pixel + 0.5, 0.0, 1.0);
  return mix(s, 0.5, clamp(pixel / period * 2.0 - 1.0, 0.0, 1.0));
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;  // the far side of an open shape
  vec3 albedo = vAlbedo;
  float sharpness = vMaterial.z, shine = vMaterial.w;
#if LAID_OUT
  vec2 pixel = fwidth(vSurface);
  float fine = max(pixel.x, pixel.y);
#endif
#if PATTERNS == 1
  // A tower's walls: a grid of windows (dark glass with a little sky in it) between floor
  // bands; the glass catches the sun where the walls only sheen.
  vec2 at = vec2(abs(n.x) > abs(n.z) ? vWorld.z : vWorld.x, vWorld.y) * vec2(1.0 / 2.6, 1.0 / 3.4);
  vec2 cell = fract(at);
  vec2 size = fwidth(at);
  float window = step(0.22, cell.x) * step(cell.x, 0.78) * step(0.28, cell.y) * step(cell.y, 0.86);
  float detail = clamp(1.6 - 6.0 * max(size.x, size.y), 0.0, 1.0) * (1.0 - abs(n.y));
  vec3 glass = mix(vec3(0.05, 0.07, 0.10), uSkyLight * 0.35, 0.5);
  albedo = mix(albedo, mix(albedo * 0.78, glass, window), detail);
  float glassy = window * detail;
  sharpness = mix(sharpness, 600.0, glassy);
  shine = mix(shine, 10.0, glassy);
#elif PATTERNS == 2
  // A road: markings along its longer side, a dashed line down the middle, a solid line near
  // each edge and a zebra crossing at each end where it meets a junction; a square is the
  // junction itself, with a box painted round its middle. The paint wears with the parameter.
  bool alongX = vHalf.x > vHalf.y;
  float across = alongX ? vSurface.y : vSurface.x;
  float along = alongX ? vSurface.x : vSurface.y;
  float width = alongX ? vHalf.y : vHalf.x;
  float halfLength = alongX ? vHalf.x : vHalf.y;
  float toEnd = halfLength - abs(along);
  float paint;
  if (abs(vHalf.x - vHalf.y) > 0.5) {
    // A short stub (the last piece before the quay) meets no junction at its far end.
    float crossing = step(0.6, toEnd) * step(toEnd, 3.6) * step(10.0, halfLength);
    float centre = Band(across, 0.08, fine) * Stripes(along + 1.5, 6.0, fine) * step(5.0, toEnd);
    float edges = Band(abs(across) - (width - 0.45), 0.08, fine) * step(0.6, toEnd);
    float zebra = crossing * Stripes(across + 0.25, 1.0, fine) * step(abs(across), width - 0.9);
    paint = max(max(centre, edges), zebra);
  } else {
    paint = Band(max(abs(vSurface.x), abs(vSurface.y)) - width * 0.6, 0.07, fine) * 0.6;
  }
  // Asphalt is not one grey: darker wheel tracks down each lane.
  float track = abs(abs(across) - width * 0.37);
  albedo *= 0.93 + 0.07 * smoothstep(0.3, 1.0, track);
  albedo = mix(albedo, vec3(0.78, 0.78, 0.74), paint * vMaterial.y * step(0.5, n.y));
#elif PATTERNS == 3
  // Paving: square slabs with darker joints, and a paler kerb stone along every edge whose
  // sides are the kerb's face.
  vec2 slab = abs(fract(vSurface / 1.5) - 0.5);
  float joint = (1.0 - step(slab.x, 0.47) * step(slab.y, 0.47)) * clamp(1.5 - fine * 12.0, 0.0, 1.0);
  vec2 edge = vHalf - abs(vSurface);
  float kerb = max(step(min(edge.x, edge.y), 0.3), 1.0 - step(0.5, n.y));
  albedo *= (1.0 - 0.15 * joint * (1.0 - kerb)) * (1.0 + 0.18 * kerb);
#elif PATTERNS == 4
  // Grass: broad patches of lighter and darker green, and a finer mottle up close.
  vec2 p = vWorld.xz;
  float near = clamp(1.0 - length(fwidth(p)) * 4.0, 0.0, 1.0);
  float patches = sin(p.x * 0.11 + sin(p.y * 0.07) * 2.0) * sin(p.y * 0.13 + p.x * 0.05);
  float mottle = sin(p.x * 1.9 + p.y * 0.7) * sin(p.y * 2.3 - p.x * 0.5) * near;
  albedo *= 0.92 + 0.1 * patches + 0.05 * mottle;
#elif PATTERNS == 5
  // Water: three travelling waves tilt the normal (calming with distance, where they would
  // shimmer), and the sky shows in it more the flatter it is seen.
  vec2 p = vWorld.xz;
  float t = uTime;
  vec2 slope = vec2(0.21, 0.13) * cos(dot(p, vec2(0.21, 0.13)) + t * 1.1) * 1.2 +
               vec2(-0.14, 0.3) * cos(dot(p, vec2(-0.14, 0.3)) + t * 1.4) * 1.0 +
               vec2(0.63, -0.47) * cos(dot(p, vec2(0.63, -0.47)) + t * 2.3) * 0.35;
  slope *= 1.0 / (1.0 + length(uEye - vWorld) * 0.01);
  n = normalize(vec3(-slope.x, 1.0, -slope.y));
#endif
  vec3 light = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
#if SPECULAR
  vec3 toEye = normalize(uEye - vWorld);
  vec3 highlight = vec3(0.0);
#endif
#if DIRECTIONAL_COUNT > 0
  for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
    float direct = max(dot(n, -uDirectionalDirection[i]), 0.0);
#if SHADOW
    if (i == 0) {  // the sun's
      const float o = SHADOW_TEXEL;
      direct *= 0.5 * (texture(uShadowMap, vShadow + vec3(-0.6 * o, -1.2 * o, 0.0)) +
                       texture(uShadowMap, vShadow + vec3(0.6 * o, 1.2 * o, 0.0)));
    }
#endif
    light += uDirectionalColour[i] * direct;
#if SPECULAR
    vec3 h = normalize(toEye - uDirectionalDirection[i]);
    highlight += uDirectionalColour[i] * (pow(max(dot(n, h), 0.0), sharpness) * shine * min(direct * 4.0, 1.0));
#endif
  }
#endif
#if POINT_COUNT > 0
  for (int i = 0; i < POINT_COUNT; ++i) {
    vec3 d = uPointPositionRange[i].xyz - vWorld;
    float fade = clamp(1.0 - length(d) / uPointPositionRange[i].w, 0.0, 1.0);
    light += uPointColour[i] * max(dot(n, normalize(d)), 0.0) * fade * fade;
  }
#endif
#if PATTERNS == 0
  // A glowing part (lamps, eyes, screens) adds its own light.
  light += vec3(vMaterial.x < 0.5 ? vMaterial.y * 2.5 : 0.0);
#endif
  vec3 c = albedo * light;
#if SPECULAR && PATTERNS != 5
  c += highlight;
#endif
  c *= uExposure;
  // Tone mapping and the sRGB curve in one: highlights roll off instead of clipping, dark
  // tones are lifted as the screen's curve asks (close to a filmic curve's square root, for
  // one division a channel).
  c = c * 1.03 / (c + 0.2);
#if PATTERNS == 5
  // The sky's colour (on screen already) where the water mirrors it, most at a grazing view,
  // and the sun's glint on top.
  vec3 r = reflect(-toEye, n);
  vec3 sky = mix(uSkyHorizon, uSkyZenith, sqrt(clamp(r.y, 0.0, 1.0)));
  float f = 1.0 - max(dot(n, toEye), 0.0);
  float f2 = f * f;
  c = mix(c, sky, 0.1 + 0.75 * f2 * f2 * f) + min(highlight * uExposure, vec3(2.0)) * 0.5;
#endif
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

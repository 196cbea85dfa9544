#include "engine/render/GlPostProcessShaders.h"

namespace engine {
namespace {

// One triangle over the screen, its corners from the vertex index.
constexpr const char* kVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The scene arrives tone-mapped and in sRGB, as the window shows it; edges are found on its
// luma. The edge filter reads the pixel and its four diagonal neighbours whole (the software
// rasteriser reads a whole pixel far faster than it filters between four), works out which way
// an edge runs and blends two filtered reads along it, up to two pixels each way (a wider
// second pair costs a fifth more there for little); where the five agree it keeps the pixel.
// The blurs read the edge-filtered colour at the pixel itself and plain colours around it.
constexpr const char* kFragment = R"(
uniform sampler2D uScene;
uniform vec2 uTexel;    // one pixel in texture units
uniform float uTime;    // seconds
uniform float uAspect;  // width over height
in vec2 vUv;
out vec4 fragColour;

vec3 Fetch(vec2 uv) { return textureLod(uScene, uv, 0.0).rgb; }
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

#if SMOOTH_EDGES
vec3 Pixel(ivec2 p, ivec2 last) { return texelFetch(uScene, clamp(p, ivec2(0), last), 0).rgb; }
#endif

vec3 Smoothed(vec2 uv) {
#if SMOOTH_EDGES
  ivec2 last = textureSize(uScene, 0) - 1;
  ivec2 p = ivec2(uv / uTexel);
  vec3 centre = Pixel(p, last);
  float lNW = Luma(Pixel(p + ivec2(-1, -1), last));
  float lNE = Luma(Pixel(p + ivec2(1, -1), last));
  float lSW = Luma(Pixel(p + ivec2(-1, 1), last));
  float lSE = Luma(Pixel(p + ivec2(1, 1), last));
  float lM = Luma(centre);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (lMax - lMin < max(0.04, lMax * 0.125)) return centre;
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  return 0.5 * (Fetch(uv - dir * 0.25) + Fetch(uv + dir * 0.25));
#else
  return Fetch(uv);
#endif
}

void main() {
  vec2 uv = vUv;
#if WATER_FOG
  // A slow sway, as if seen through moving water.
  uv += vec2(sin(uv.y * 23.0 + uTime * 1.9), cos(uv.x * 17.0 * uAspect + uTime * 1.4)) * 0.004;
#endif
  vec3 colour = Smoothed(uv);
  vec2 fromCentre = (uv - 0.5) * vec2(uAspect, 1.0);
  float away = length(fromCentre);
#if FOCUS_BLUR
  // Eight reads on a ring that widens away from the centre: the middle stays sharp.
  float focus = smoothstep(0.12, 0.7, away);
  vec2 ring = uTexel * (1.0 + 8.0 * focus) * (1.0 / uTexel.y) / 720.0;
  vec3 around = vec3(0.0);
  around += Fetch(uv + ring * vec2(1.0, 0.0)) + Fetch(uv + ring * vec2(-1.0, 0.0));
  around += Fetch(uv + ring * vec2(0.0, 1.0)) + Fetch(uv + ring * vec2(0.0, -1.0));
  around += Fetch(uv + ring * vec2(0.7, 0.7)) + Fetch(uv + ring * vec2(-0.7, 0.7));
  around += Fetch(uv + ring * vec2(0.7, -0.7)) + Fetch(uv + ring * vec2(-0.7, -0.7));
  colour = mix(colour, around * 0.125, focus * 0.85);
#endif
#if RADIAL_BLUR
  // Streaks toward the centre, longer toward the edges: speed.
  vec2 toCentre = (vec2(0.5) - uv) * 0.09 * smoothstep(0.05, 0.75, away);
  vec3 streak = colour;
  for (int i = 1; i < 6; ++i) streak += Fetch(uv + toCentre * (float(i) / 5.0));
  colour = streak * (1.0 / 6.0);
#endif
#if WATER_FOG
  // Under water: the reds go first, what is left turns blue-green and dims toward the bottom.
  float light = Luma(colour);
  vec3 water = vec3(0.10, 0.42, 0.48) * (0.4 + 1.3 * light) + vec3(0.0, 0.03, 0.05);
  colour = mix(colour, water, 0.6) * (0.8 + 0.2 * vUv.y);
#endif
  fragColour = vec4(colour, 1.0);
}
)";

}  // namespace

const char* GlPostProcessShaders::Vertex() { return kVertex; }
const char* GlPostProcessShaders::Fragment() { return kFragment; }

}  // namespace engine

#pragma once

namespace engine {

// The GLSL of the full-screen pass (GLSL ES 3.00 bodies). The fragment shader's features are
// compiled in through SMOOTH_EDGES, WATER_FOG, FOCUS_BLUR and RADIAL_BLUR.
class GlPostProcessShaders {
 public:
  static const char* Vertex();
  static const char* Fragment();
};

}  // namespace engine

#pragma once

namespace engine {

// Full-screen filters a camera can switch on, drawn in the one pass that takes the scene to the
// window (GlPostProcess). Water fog: a short blue-green fog, a tint and a slow sway, for a camera
// under water. Focus blur: the view softens away from a sharp centre. Radial blur: streaks
// toward the centre, for speed.
struct ImageFilters {
  bool focusBlur = false;
  bool radialBlur = false;
  bool waterFog = false;

  bool Any() const { return focusBlur || radialBlur || waterFog; }
};

}  // namespace engine

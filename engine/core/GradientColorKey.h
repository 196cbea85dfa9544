#pragma once
#include "engine/core/Math.h"

namespace engine {

/// One colour (RGBA, alpha included) of a Gradient at a time in 0..1.
struct GradientColorKey {
  Vector4 color{1.0f};
  float time = 0.0f;
};

}  // namespace engine

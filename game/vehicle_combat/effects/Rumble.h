#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace tarsk::effects {

// One timed rumble: its level follows the curve over its duration, up to maxLevel.
struct Rumble {
  bool distanceBased = true;
  engine::Vector3 position{0.0f};
  float maxLevel = 1.0f;
  float duration = 1.0f;
  engine::AnimationCurve rumbleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  double startTime = 0.0;
};

}  // namespace tarsk::effects

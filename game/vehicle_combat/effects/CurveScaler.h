#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace tarsk::utilities {

// Grows or shrinks its object once along a curve (a shield popping up, a pickup vanishing).
class CurveScaler : public engine::Component {
 public:
  float animationTime = 1.0f;  ///< seconds
  engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  double startTime = 0.0;
  bool animating = false;

  void Animate();

  void OnFrame() override;
};

}  // namespace tarsk::utilities

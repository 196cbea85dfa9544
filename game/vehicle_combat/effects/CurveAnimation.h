#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

enum class CurveAnimationType { Position = 0, Rotation = 1 };

// One part moved or turned along a curve between two poses (a gun's recoil, a light's bob).
struct CurveAnimation {
  bool enabled = true;
  engine::Handle<engine::SceneObject> animatedTransform;
  CurveAnimationType type = CurveAnimationType::Position;
  float frequency = 1.0f;  ///< cycles per unit of position
  float offset = 0.0f;     ///< phase, in cycles
  bool relativeToCurrent = false;
  engine::Vector3 startRotation{0.0f}, endRotation{0.0f};  ///< Euler degrees
  engine::Vector3 startPosition{0.0f}, endPosition{0.0f};  ///< local positions
  engine::Vector3 originalPosition{0.0f};
  engine::Quaternion originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace tarsk::kestrel

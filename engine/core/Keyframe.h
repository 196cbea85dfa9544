#pragma once

namespace engine {

/// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
/// tangent makes the segment hold its start value (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< slope arriving at this key
  float outTangent = 0.0f;  ///< slope leaving this key
};

}  // namespace engine

/*
 * Samples a keyed track by walking its keys in order; a track without keys gives zero.
 */
#include "engine/animation/TransformCurve.h"

namespace engine {

Vector3 TransformCurve::Evaluate(float time) const {
  if (keys.empty()) return Vector3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Keys at 1 and 3 read at 1.5 give t = 0.25.
    if (time <= b.time) {
      const float span = b.time - a.time;
      const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
      return a.value + (b.value - a.value) * t;
    }
  }
  return keys.back().value;
}

}  // namespace engine

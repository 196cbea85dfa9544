#pragma once
#include <vector>

#include "engine/core/Keyframe.h"

namespace engine {

/// A keyframed curve of one float over time: cubic Hermite between keys, held flat at the
/// first and last key outside them. An empty curve reads 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// Straight line from (t0, v0) to (t1, v1): both tangents are the slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Flat tangents at both ends (slow in, slow out).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  /// Adds a key and keeps the order. A key at the time of an existing one is placed after it.
  void AddKey(const Keyframe& key);
  /// Adds a key whose tangents continue the straight lines to its neighbours.
  void AddLinearKey(float time, float value);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }

 private:
  void SetLinearTangents(std::size_t index);

  std::vector<Keyframe> keys_;
};

}  // namespace engine

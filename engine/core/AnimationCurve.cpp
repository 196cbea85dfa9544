/*
 * Stores keys sorted by time and evaluates the curve between them. Every way of adding keys keeps
 * that order, because Evaluate finds its segment by binary search.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the order given, which decides the values on either
  // side of a jump.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 0) to (2, 4) the slope is 2. The outer tangents stay 0, as Evaluate never reads them
  // in a two-key curve.
  const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

void AnimationCurve::AddLinearKey(float time, float value) {
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, value}, EarlierKey);
  // The index is taken before the insert, which may invalidate the iterator.
  const auto index = static_cast<std::size_t>(at - keys_.begin());
  keys_.insert(at, Keyframe{time, value});
  SetLinearTangents(index);
  // The neighbours' facing tangents must match too, or the segments would bend. Adding (1, 3)
  // between (0, 0) and (2, 2) sets 3 on the left segment and -1 on the right.
  if (index > 0) keys_[index - 1].outTangent = keys_[index].inTangent;
  if (index + 1 < keys_.size()) keys_[index + 1].inTangent = keys_[index].outTangent;
}

void AnimationCurve::SetLinearTangents(std::size_t index) {
  Keyframe& key = keys_[index];
  auto slope = [](const Keyframe& a, const Keyframe& b) {
    return b.time == a.time ? 0.0f : (b.value - a.value) / (b.time - a.time);
  };
  key.inTangent = index > 0 ? slope(keys_[index - 1], key) : 0.0f;
  key.outTangent = index + 1 < keys_.size() ? slope(key, keys_[index + 1]) : 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Written so that a NaN time falls to the first key.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // The time now lies strictly between the first and last key, so both next and the key before it
  // exist.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f}, EarlierKey);
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float span = k1.time - k0.time;
  if (span <= 0.0f) return k1.value;
  // An infinite tangent marks a step: the earlier value holds until the next key.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

  // Tangents are per unit of time but s runs from 0 to 1, hence their factor of span. EaseInOut(0,
  // 0, 2, 10) at time 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * k0.outTangent * span + h01 * k1.value + h11 * k1.inTangent * span;
}

}  // namespace engine

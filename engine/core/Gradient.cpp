/*
 * Blends colours between keys sorted by time. The constructor sorts once, and evaluation relies on
 * that order to settle both ends first and then find the surrounding pair by binary search.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

bool EarlierKey(const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; }

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys that share a time in their given order, which decides the colours on
  // either side of a hard step.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

Gradient Gradient::TwoColors(const Vector4& start, const Vector4& end) {
  return Gradient({{start, 0.0f}, {end, 1.0f}});
}

Vector4 Gradient::Evaluate(float time) const {
  if (keys_.empty()) return Vector4(1.0f);
  // Written so that a NaN time falls to the first key.
  if (!(time > keys_.front().time)) return keys_.front().color;
  if (time >= keys_.back().time) return keys_.back().color;
  // The time now lies strictly between the first and last key, so the search cannot return begin
  // or end and next - 1 is valid.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), GradientColorKey{Vector4(0.0f), time}, EarlierKey);
  const GradientColorKey& k1 = *next;
  const GradientColorKey& k0 = *(next - 1);
  const float span = k1.time - k0.time;
  if (span <= 0.0f) return k1.color;
  return k0.color + (k1.color - k0.color) * ((time - k0.time) / span);
}

}  // namespace engine

#pragma once
#include <vector>

#include "engine/core/GradientColorKey.h"

namespace engine {

/// Colour over 0..1: straight blends between keys, held at the first and last key outside
/// them. A gradient without keys is white.
class Gradient {
 public:
  Gradient() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit Gradient(std::vector<GradientColorKey> keys);
  static Gradient TwoColors(const Vector4& start, const Vector4& end);

  Vector4 Evaluate(float time) const;
  const std::vector<GradientColorKey>& Keys() const { return keys_; }

 private:
  std::vector<GradientColorKey> keys_;
};

}  // namespace engine

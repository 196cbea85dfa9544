#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// The run's one random number engine. Seeded once: from the device at first use, or by
/// `Seed(n)` (the `--seed N` option) for repeatable runs. Main thread only.
class Random {
 public:
  /// Restarts the sequence; the same seed gives the same draws.
  static void Seed(std::uint64_t seed);

  /// Whole number in [min, max). Returns min when max <= min (an empty range is not an error).
  static int Range(int min, int max);
  /// Number in [min, max], both ends included. The ends may come in either order.
  static float Range(float min, float max);
  /// Number in [0, 1], both ends included.
  static float Value();
  /// Point inside the sphere of radius 1 around the origin (uniform over its volume).
  static Vector3 InsideUnitSphere();
};

}  // namespace engine

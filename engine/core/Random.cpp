#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

// 24 random bits spread over [0, 1] with both ends reachable: a float holds 24 bits exactly.
double UnitInclusive() {
  constexpr std::uint64_t kSteps = (1u << 24) - 1;
  return static_cast<double>(Engine()() >> 40) / static_cast<double>(kSteps);
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  // uniform_int_distribution is undefined on an empty range.
  if (max <= min) return min;
  std::uniform_int_distribution<int> draw(min, max - 1);
  return draw(Engine());
}

float Random::Range(float min, float max) {
  // In double so that wide ranges (near the float limits) cannot overflow.
  const double lo = min;
  const double hi = max;
  double v = lo + (hi - lo) * UnitInclusive();
  // Rounding back to float must not step outside the range.
  if (lo <= hi) {
    v = v < lo ? lo : (v > hi ? hi : v);
  } else {
    v = v < hi ? hi : (v > lo ? lo : v);
  }
  return static_cast<float>(v);
}

float Random::Value() { return static_cast<float>(UnitInclusive()); }

Vector3 Random::InsideUnitSphere() {
  // Rejection from the enclosing cube keeps the points uniform over the volume.
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine

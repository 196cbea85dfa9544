/*
 * Converts a pattern and parameter to a colour alpha and back, rounding to the nearest byte when
 * reading.
 */
#include "engine/render/SurfaceCode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kParameterSteps = 31;  // the low five bits

int CodeOf(float alpha) { return std::clamp(static_cast<int>(std::lround(alpha * 255.0f)), 0, 255); }

}  // namespace

float SurfaceCode::Alpha(SurfacePattern pattern, float parameter) {
  const int step = static_cast<int>(std::lround(std::clamp(parameter, 0.0f, 1.0f) * kParameterSteps));
  // Road (2) with 0.5 gives step 16, so byte 2 * 32 + 16 = 80; it reads back as 16 / 31, about
  // 0.516.
  return static_cast<float>(static_cast<int>(pattern) * 32 + step) / 255.0f;
}

float SurfaceCode::For(SurfacePattern pattern, float roughness, float emission) {
  // At least one step, so a faint glow never rounds to zero.
  if (emission > 0.0f) return Alpha(SurfacePattern::Glow, std::max(emission, 1.0f / kParameterSteps));
  return Alpha(pattern == SurfacePattern::Glow ? SurfacePattern::Plain : pattern, roughness);
}

SurfacePattern SurfaceCode::PatternOf(float alpha) { return static_cast<SurfacePattern>(CodeOf(alpha) / 32); }

float SurfaceCode::ParameterOf(float alpha) {
  return static_cast<float>(CodeOf(alpha) % 32) / static_cast<float>(kParameterSteps);
}

}  // namespace engine

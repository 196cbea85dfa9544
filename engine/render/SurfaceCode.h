#pragma once
#include <cstdint>

namespace engine {

// The pattern a surface is painted with in the lit shader, from no textures: a glow, plain
// colour, a tower's windows and floors, a road's markings (lines, dashes and crossings along the
// longer side), paving slabs with a kerb, grass, or water with waves and the sky in it.
// Plain is the last code, so a plain chalky surface's alpha is 1.
enum class SurfacePattern : std::uint8_t { Glow = 0, Windows, Road, Pavement, Grass, Water, Plain = 7 };

// How a surface's colour alpha says its pattern (opaque surfaces need no alpha): one byte, the
// pattern in its top three bits and a parameter in the low five, a glow's strength or else the
// surface's roughness (0 mirror-like, 1 chalk).
class SurfaceCode {
 public:
  static constexpr float kDefaultRoughness = 1.0f;

  static float Alpha(SurfacePattern pattern, float parameter);
  // A glowing surface (emission > 0) glows; any other has its pattern and roughness.
  static float For(SurfacePattern pattern, float roughness, float emission);
  static SurfacePattern PatternOf(float alpha);
  static float ParameterOf(float alpha);
};

}  // namespace engine

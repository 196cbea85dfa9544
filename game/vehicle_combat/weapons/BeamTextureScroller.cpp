/*
 * Scrolls and tiles the line's material, then shades both line ends with the same wave. Bind must
 * come first, as Apply does nothing without a line.
 */
#include "game/vehicle_combat/weapons/BeamTextureScroller.h"

#include <cmath>

#include "engine/render/LineRenderer.h"

namespace tarsk::kestrel {

namespace {
constexpr float kDimmest = 0.55f;  // the darkest part of a band still reads as beam

engine::Vector4 Shade(const engine::Vector4& colour, float brightness) {
  return {colour.r * brightness, colour.g * brightness, colour.b * brightness, colour.a};
}
}  // namespace

void BeamTextureScroller::Bind(engine::LineRenderer* line) {
  line_ = line;
  if (line == nullptr) return;
  // Kept unshaded, so that Apply scales the originals each time and the dimming does not build up
  // over frames.
  startColor_ = line->startColor;
  endColor_ = line->endColor;
}

float BeamTextureScroller::Band(float u) {
  const float wave = 0.5f + 0.5f * std::cos(2.0f * glm::pi<float>() * u);
  // At u = 0 the wave is 1 and the brightness 1; at u = 0.5 the wave is 0 and the brightness 0.55.
  const float b = kDimmest + (1.0f - kDimmest) * wave;
  return std::isfinite(b) ? b : 1.0f;
}

void BeamTextureScroller::Apply(std::string_view textureKey, const engine::Vector2& scrollSpeed,
                                const engine::Vector2& tiling, float beamLength, double now) {
  engine::LineRenderer* line = line_.Get();
  if (line == nullptr) return;
  // The remainder is taken in double, so the fraction survives a long running time. It keeps its
  // sign: speed -5 at 10.13 s gives -50.65, hence -0.65.
  const engine::Vector2 offset(static_cast<float>(std::fmod(static_cast<double>(scrollSpeed.x) * now, 1.0)), 0.0f);
  const engine::Vector2 scale(beamLength * tiling.x, 1.0f);
  engine::Material& material = line->GetMaterial();
  material.SetTextureOffset(textureKey, offset);
  material.SetTextureScale(textureKey, scale);
  line->startColor = Shade(startColor_, Band(offset.x));
  line->endColor = Shade(endColor_, Band(offset.x + scale.x));
}

}  // namespace tarsk::kestrel

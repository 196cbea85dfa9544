#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class LineRenderer;
}  // namespace engine

namespace tarsk::kestrel {

// Runs a beam's texture along its line: the material's texture offset scrolls with time and its
// scale repeats with the beam's length. The line is drawn from its end colours, not from a
// texture, so the same bands shade those colours too: the brightness of the pattern under each
// end of the line, which then runs along the beam as the offset scrolls.
class BeamTextureScroller {
 public:
  /// Takes the line's own colours as the ones the bands shade.
  void Bind(engine::LineRenderer* line);
  /// Offset ((scrollSpeed.x × now) mod 1, 0), scale (beamLength × tiling.x, 1).
  void Apply(std::string_view textureKey, const engine::Vector2& scrollSpeed, const engine::Vector2& tiling,
             float beamLength, double now);

  /// The pattern's brightness at a texture coordinate along the beam: one bright band per repeat.
  static float Band(float u);

 private:
  engine::Handle<engine::LineRenderer> line_;
  engine::Vector4 startColor_{1.0f};
  engine::Vector4 endColor_{1.0f};
};

}  // namespace tarsk::kestrel

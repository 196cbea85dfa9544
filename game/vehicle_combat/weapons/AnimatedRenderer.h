#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace tarsk::kestrel {

// A renderer whose colour follows a level (a beam's glow, its muzzle flare): hidden at level 0,
// otherwise shown with its colour's alpha at the level.
struct AnimatedRenderer {
  engine::Handle<engine::Renderer> renderer;
  std::string colorKey = "_Color";  ///< the material colour property that follows
  bool preserveAlpha = false;       ///< keep the colour's own alpha; only show and hide

  /// `colorOverride`, when given, replaces the renderer's current colour.
  void ApplyLevel(float level, const engine::Vector4* colorOverride) const;
};

}  // namespace tarsk::kestrel

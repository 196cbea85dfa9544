/*
 * Pushes a level into a renderer: zero disables it, another value enables it and rewrites its
 * material colour.
 */
#include "game/vehicle_combat/weapons/AnimatedRenderer.h"

#include "engine/render/Renderer.h"

namespace tarsk::kestrel {

void AnimatedRenderer::ApplyLevel(float level, const engine::Vector4* colorOverride) const {
  engine::Renderer* r = renderer.Get();
  if (r == nullptr) return;
  // Exact test: a level of 0.001 still draws, and hiding leaves the material colour as it was.
  if (!(level != 0.0f)) {
    r->SetEnabled(false);
    return;
  }
  r->SetEnabled(true);
  engine::Material& material = r->GetMaterial();
  engine::Vector4 colour = colorOverride != nullptr ? *colorOverride : material.GetColor(colorKey);
  if (!preserveAlpha) colour.a = level;
  material.SetColor(colorKey, colour);
}

}  // namespace tarsk::kestrel

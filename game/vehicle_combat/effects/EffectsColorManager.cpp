/*
 * Records each renderer's colour once at creation, then rewrites it every frame with the shared
 * hue and saturation. Working from the recorded colour keeps repeated writes from compounding.
 */
#include "game/vehicle_combat/effects/EffectsColorManager.h"

#include "engine/core/MathUtil.h"

namespace tarsk::kestrel {

void EffectsColorManager::OnCreate() {
  groupAlpha = startingGroupAlpha;
  effectsOriginalColors.clear();
  for (const auto& h : effectsRenderers) {
    engine::Renderer* r = h.Get();
    // An empty handle still takes a slot, so both lists keep matching indices.
    effectsOriginalColors.push_back(r != nullptr ? r->GetMaterial().GetColor(colorID) : engine::Vector4(1.0f));
  }
  Apply();
}

void EffectsColorManager::OnFrame() { Apply(); }

void EffectsColorManager::Apply() {
  const engine::Vector3 tint = engine::RgbToHsv(effectsColor);
  for (std::size_t i = 0; i < effectsRenderers.size() && i < effectsOriginalColors.size(); ++i) {
    engine::Renderer* r = effectsRenderers[i].Get();
    if (r == nullptr) continue;
    const engine::Vector4& own = effectsOriginalColors[i];
    engine::Vector4 colour = engine::HsvToRgb(tint.x, tint.y, engine::RgbToHsv(own).z);
    // An own alpha of 0.5 in a group at 0.5 is written as 0.25.
    colour.a = own.a * groupAlpha;
    r->GetMaterial().SetColor(colorID, colour);
  }
}

}  // namespace tarsk::kestrel

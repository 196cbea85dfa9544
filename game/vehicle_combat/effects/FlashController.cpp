/*
 * Turns a flash into a short run of alpha writes. Flash() stamps the start time and raises the
 * flag, and OnFrame() samples the curve by the time elapsed since then.
 */
#include "game/vehicle_combat/effects/FlashController.h"

#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

void FlashController::OnCreate() {
  vfxMaterials.clear();
  for (const auto& h : vfxRenderers) {
    engine::Renderer* r = h.Get();
    if (r == nullptr) continue;
    r->GetMaterial();  // its own copy, so a flash does not light every renderer sharing the material
    vfxMaterials.push_back(r->SharedMaterials().front());
  }
  flashStartTime = -flashPeriod;
  SetLevel(0.0f);
}

void FlashController::SetLevel(float level) {
  flashLevel = engine::Clamp01(level);
  for (const auto& m : vfxMaterials) {
    engine::Vector4 colour = m->GetColor(colorPropertyName);
    colour.a = level;
    m->SetColor(colorPropertyName, colour);
  }
}

void FlashController::Flash() {
  // A call during a flash starts it over from the beginning of the curve.
  flashStartTime = engine::Time::SinceStart();
  flashStarted = true;
  onFlash.Invoke();
}

void FlashController::OnFrame() {
  if (!flashStarted) return;
  float t = engine::Approximately(flashPeriod, 0.0f)
                ? 1.0f
                : static_cast<float>((engine::Time::SinceStart() - flashStartTime) / flashPeriod);
  // The first frame past the end still writes the curve's last value, so with the default curve
  // the alpha lands on 0 and not on a leftover.
  if (t > 1.0f) {
    flashStarted = false;
    t = 1.0f;
  }
  curveLocation = t;
  SetLevel(alphaOverLifetimeCurve.Evaluate(t));
}

}  // namespace tarsk::kestrel

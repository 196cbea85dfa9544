#include "game/decor/LightAnimator.h"

#include "engine/time/Time.h"

namespace game {

void LightAnimator::OnActivate() {
  startTime = engine::Time::SinceStart();
  animationStarted = true;
}

void LightAnimator::OnFrame() {
  engine::Light* light = m_Light.Get();
  if (!animationStarted || light == nullptr) return;
  const float elapsed = static_cast<float>(engine::Time::SinceStart() - startTime);
  // A zero length ends at once instead of dividing by it.
  if (animationLength <= 0.0f || elapsed >= animationLength) {
    light->intensity = intensityCurve.Evaluate(1.0f);
    animationStarted = false;
    return;
  }
  light->intensity = intensityCurve.Evaluate(elapsed / animationLength) * maxIntensity;
}

}  // namespace game

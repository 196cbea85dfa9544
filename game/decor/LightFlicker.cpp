/*
 * Varies a light's intensity with fresh noise each frame, measured from the base read at creation.
 */
#include "game/decor/LightFlicker.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void LightFlicker::OnCreate() {
  if (lightComp.Get() == nullptr) lightComp = Owner().GetComponent<engine::Light>();
  // Read once, before OnFrame overwrites the intensity; reading it later would make the light
  // drift darker.
  if (engine::Light* light = lightComp.Get()) baseIntensity = light->intensity;
}

void LightFlicker::OnFrame() {
  engine::Light* light = lightComp.Get();
  if (!flicker || light == nullptr) return;
  const float noise = engine::PerlinNoise(engine::Random::Range(0.0f, 1000.0f),
                                          static_cast<float>(engine::Time::SinceStart()));
  // Base 2, flicker 0.5 and noise 0.4 give 1.5 + 0.2 = 1.7.
  light->intensity = (baseIntensity - flickerIntensity) + std::clamp(noise, 0.0f, 1.0f) * flickerIntensity;
}

}  // namespace game

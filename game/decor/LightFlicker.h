#pragma once
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// Makes a light flicker below its own intensity: each frame, while `flicker`, the intensity is
// (base - flickerIntensity) plus up to `flickerIntensity` of noise.
class LightFlicker : public engine::Component {
 public:
  bool flicker = true;
  float flickerIntensity = 0.5f;
  float baseIntensity = 0.0f;  // the light's intensity when this is created
  engine::Handle<engine::Light> lightComp;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game

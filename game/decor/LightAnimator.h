#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// Plays a light's intensity along a curve once each time the object is switched on: the curve
// over 0..1 of `animationLength` seconds, times `maxIntensity`; at the end the light keeps the
// curve's last value.
class LightAnimator : public engine::Component {
 public:
  engine::Handle<engine::Light> m_Light;
  float maxIntensity = 1.0f;
  float animationLength = 1.0f;
  engine::AnimationCurve intensityCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  double startTime = 0.0;
  bool animationStarted = false;

  void OnActivate() override;
  void OnFrame() override;
};

}  // namespace game

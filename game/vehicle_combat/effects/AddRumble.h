#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace tarsk::effects {

// Adds a timed rumble where it stands when switched on (an explosion, an impact), after a delay.
class AddRumble : public engine::Component {
 public:
  bool runOnEnable = true;
  bool distanceBased = true;
  float delay = 0.0f;  ///< seconds
  float maxLevel = 1.0f;
  float duration = 1.0f;  ///< seconds
  engine::AnimationCurve rumbleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

  void Run() { Run(delay); }
  /// Only while active; nothing happens without a rumble manager.
  void Run(float delaySeconds);

  void OnActivate() override;

 private:
  engine::Sequence RunAfter(float delaySeconds);
};

}  // namespace tarsk::effects

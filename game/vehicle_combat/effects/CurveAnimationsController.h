#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/effects/CurveAnimation.h"

namespace tarsk::kestrel {

// Plays a set of curve animations: once for one second (a shot's recoil), on every frame in a
// loop, or at a position and strength given by the caller. Each animation starts again from the
// pose its part had when the scene started.
class CurveAnimationsController : public engine::Component {
 public:
  std::vector<CurveAnimation> curveAnimations;
  float animationShotTime = 1.0f;  ///< where a one-shot ends, and the loop's length
  double animationShotStartTime = 0.0;
  bool animating = false;
  bool animateOnUpdate = false;
  Event<> shotFinishedCallback;  ///< raised when a one-shot ends

  void PlayOneShot();
  /// At the current time as the position.
  void Animate(float strength);
  void Animate(float strength, float position);
  void ResetAnimations();

  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace tarsk::kestrel

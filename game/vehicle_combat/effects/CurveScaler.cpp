/*
 * Runs one timed scale change along a curve; calling Animate() again during a run restarts it.
 */
#include "game/vehicle_combat/effects/CurveScaler.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace tarsk::utilities {

void CurveScaler::Animate() {
  animating = true;
  startTime = engine::Time::SinceStart();
}

void CurveScaler::OnFrame() {
  if (!animating) return;
  // A time of zero or less gives 2, past the end, so the run finishes on its first frame.
  float t = animationTime > 0.0f ? static_cast<float>((engine::Time::SinceStart() - startTime) / animationTime) : 2.0f;
  if (t > 1.0f) {
    animating = false;
    t = 1.0f;
  }
  const float c = scaleCurve.Evaluate(t);
  GetTransform().SetLocalScale(engine::Vector3(c));
}

}  // namespace tarsk::utilities

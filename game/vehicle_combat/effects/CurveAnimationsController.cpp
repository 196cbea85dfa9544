/*
 * Poses a set of parts from their curves, each time starting from the rest poses recorded at scene
 * start. Animate does the work for a given position; OnFrame calls it with the time since
 * PlayOneShot while a shot runs, or else with a looping clock when animateOnUpdate is set.
 */
#include "game/vehicle_combat/effects/CurveAnimationsController.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

namespace {

// Where on its curve an animation is at this position: the phase within one cycle plus the offset.
float Phase(const CurveAnimation& a, float position) {
  // A frequency of 0 has no period to divide by, so the part stays at its offset.
  if (a.frequency == 0.0f) return a.offset - std::floor(a.offset);
  const float period = 1.0f / a.frequency;
  // At frequency 2, offset 0.5 and position 0.8 the period is 0.5, so 0.3 / 0.5 + 0.5 = 1.1, which
  // wraps to 0.1 below.
  const float within = engine::Repeat(position, period) / period + a.offset;
  return within - std::floor(within);
}

}  // namespace

void CurveAnimationsController::OnSceneStart() {
  for (CurveAnimation& a : curveAnimations) {
    if (engine::SceneObject* o = a.animatedTransform.Get()) {
      a.originalPosition = o->GetTransform().LocalPosition();
      a.originalRotation = o->GetTransform().LocalRotation();
    }
  }
}

void CurveAnimationsController::ResetAnimations() {
  for (const CurveAnimation& a : curveAnimations) {
    if (engine::SceneObject* o = a.animatedTransform.Get()) {
      o->GetTransform().SetLocalPose(a.originalPosition, a.originalRotation);
    }
  }
}

void CurveAnimationsController::PlayOneShot() {
  animationShotStartTime = engine::Time::SinceStart();
  animating = true;
}

void CurveAnimationsController::Animate(float strength) {
  Animate(strength, static_cast<float>(engine::Time::SinceStart()));
}

void CurveAnimationsController::Animate(float strength, float position) {
  if (!IsActiveAndEnabled()) return;
  // Relative animations build on the current pose, so without this reset their offsets would pile
  // up from call to call. Entries sharing a part still stack within one call.
  ResetAnimations();
  for (const CurveAnimation& a : curveAnimations) {
    engine::SceneObject* o = a.animatedTransform.Get();
    if (!a.enabled || o == nullptr) continue;
    engine::Transform& t = o->GetTransform();
    const float u = a.curve.Evaluate(Phase(a, position));
    if (a.type == CurveAnimationType::Position) {
      const engine::Vector3 base = a.relativeToCurrent ? t.LocalPosition() : engine::Vector3(0.0f);
      const engine::Vector3 start = a.startPosition + base;
      const engine::Vector3 end = a.endPosition + base;
      // Strength blends from the rest position at 0 to the curve's position at 1; the rotation
      // branch does the same with Slerp.
      t.SetLocalPosition((end * u + start * (1.0f - u)) * strength + a.originalPosition * (1.0f - strength));
    } else {
      engine::Quaternion start = engine::EulerToQuaternion(a.startRotation);
      engine::Quaternion end = engine::EulerToQuaternion(a.endRotation);
      if (a.relativeToCurrent) {
        start = t.LocalRotation() * start;
        end = t.LocalRotation() * end;
      }
      t.SetLocalRotation(engine::Slerp(a.originalRotation, engine::Slerp(start, end, u), strength));
    }
  }
}

void CurveAnimationsController::OnFrame() {
  if (animating) {
    const float t = static_cast<float>(engine::Time::SinceStart() - animationShotStartTime);
    Animate(1.0f, t);
    if (t > 1.0f) {
      Animate(1.0f, animationShotTime);
      // Cleared before the callback, so a listener may call PlayOneShot again without its new shot
      // being cancelled.
      animating = false;
      shotFinishedCallback.Invoke();
    }
  } else if (animateOnUpdate) {
    const float length = animationShotTime;
    const float now = static_cast<float>(engine::Time::SinceStart());
    // With a length of 2 s, a clock of 5 s gives 1 / 2 = 0.5; a length of 0 holds position 0.
    Animate(1.0f, length > 0.0f ? engine::Repeat(now, length) / length : 0.0f);
  }
}

}  // namespace tarsk::kestrel

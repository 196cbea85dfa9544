/*
 * Turns target points and angle increments into local rotations of the two pivots. TrackPosition
 * does the main work: it derives a goal yaw and pitch, then either sets them outright or takes one
 * capped step toward them. Idle and the gradual form of ResetGimbal only build a point and hand it
 * to TrackPosition, while Rotate and SetGimbalRotation write the pivots directly. Current angles
 * are read back from the transforms, but the integral sums carry over from one tracking call to
 * the next. A missing pivot is skipped.
 */
#include "game/vehicle_combat/engines/GimbalController.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

using engine::Quaternion;
using engine::Vector3;

namespace {
// Angles and limits are kept in degrees, and glm::angleAxis takes radians.
Quaternion Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), engine::kUp); }
Quaternion Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), engine::kRight); }
}  // namespace

float GimbalController::WrapTo180Split(float angle) {
  // The number of whole turns to remove: 270 gives one turn and becomes -90, 540 gives two and
  // becomes -180. Exactly 180 and -180 pass through unchanged, so both ends of the range can
  // occur.
  const float k = (std::floor((std::fabs(angle) - 180.0f) / 360.0f) + 1.0f) * 360.0f;
  if (angle > 180.0f) return angle - k;
  if (angle < -180.0f) return angle + k;
  return angle;
}

float GimbalController::CurrentYaw() const {
  const engine::SceneObject* h = horizontalPivot.Get();
  return h != nullptr ? WrapTo180Split(h->GetTransform().LocalEulerAngles().y) : 0.0f;
}

float GimbalController::CurrentPitch() const {
  const engine::SceneObject* v = verticalPivot.Get();
  return v != nullptr ? WrapTo180Split(v->GetTransform().LocalEulerAngles().x) : 0.0f;
}

void GimbalController::TrackPosition(const Vector3& target, float& angleToTarget, bool snapToTarget) {
  // Set before any return, so a gimbal without a vertical pivot also reports 180, even though its
  // yaw still turns.
  angleToTarget = 180.0f;
  if (disabled) return;
  engine::Transform& self = GetTransform();
  const Vector3 p = self.InverseTransformPoint(target);

  if (engine::SceneObject* h = horizontalPivot.Get()) {
    const Vector3 flat(p.x, 0.0f, p.z);
    // A target straight above or below has no heading, so the goal falls back to 0.
    float goal = glm::length(flat) > 0.0f ? engine::AngleDegrees(engine::kForward, flat) : 0.0f;
    // The angle between two vectors carries no sign, so the side comes from x: 45 degrees off on
    // the -x side becomes -45.
    if (p.x < 0.0f) goal = -goal;
    if (!noConstraintsHorizontal) goal = engine::Clamp(goal, minHorizontalPivotAngle, maxHorizontalPivotAngle);
    if (snapToTarget) {
      h->GetTransform().SetLocalRotation(Yaw(goal));
    } else {
      float e = goal - CurrentYaw();
      // Round the short way only where the limits let the pivot pass behind.
      if (std::fabs(e) > 180.0f && (minHorizontalPivotAngle <= -180.0f || maxHorizontalPivotAngle >= 180.0f)) {
        // From yaw 170 to goal -170 the plain error is -340, which becomes +20 through the back.
        e = e >= 0.0f ? -(360.0f - std::fabs(e)) : 360.0f - std::fabs(e);
      }
      // The derivative term is a share of the same error with its sign reversed, not a rate of
      // change. With coefficients 0.5, 0 and 0.1, an error of 5 turns 2.5 - 0.5 = 2 degrees, and
      // an error of 20 would turn 8 but is capped at 3.
      proportionalValue_HorizontalPivot = e * proportionalCoefficient;
      integralValue_HorizontalPivot += e * integralCoefficient;
      derivativeValue_HorizontalPivot = -e * derivativeCoefficient;
      const float turn = engine::Clamp(
          proportionalValue_HorizontalPivot + integralValue_HorizontalPivot + derivativeValue_HorizontalPivot,
          -maxHorizontalAngularVelocity, maxHorizontalAngularVelocity);
      h->GetTransform().Rotate(engine::kUp, turn, engine::Space::Self);
    }
  }

  engine::SceneObject* v = verticalPivot.Get();
  if (v == nullptr) return;
  const engine::Transform& vt = v->GetTransform();
  // Measured between the yaw and the pitch step, so even a snapping call reports the pitch error
  // it is about to remove.
  angleToTarget = engine::AngleDegrees(vt.Forward(), target - vt.Position());

  // The vertical pivot's offset in the gimbal's axes, divided by the scale so that it can be
  // subtracted from p. An axis scaled to zero contributes 0 instead of dividing by it. Pitch is
  // then judged from the pivot itself, not from the gimbal's origin.
  Vector3 q = self.InverseTransformDirection(vt.Position() - self.Position());
  const Vector3 scale = self.LocalScale();
  for (int axis = 0; axis < 3; ++axis) q[axis] = scale[axis] != 0.0f ? q[axis] / scale[axis] : 0.0f;
  const Vector3 r = p - q;
  // The angle between the line to the target and its horizontal projection is the elevation.
  // Targets above get a negative goal because positive pitch looks down.
  const float a = engine::AngleDegrees(r, Vector3(r.x, 0.0f, r.z));
  float goal = r.y > 0.0f ? -a : a;
  // Elevation limits become pitch limits by negating and swapping them: -10..60 allows pitches of
  // -60..10.
  goal = engine::Clamp(goal, -maxVerticalPivotAngle, -minVerticalPivotAngle);
  if (snapToTarget) {
    v->GetTransform().SetLocalRotation(Pitch(goal));
    return;
  }
  const float e = goal - CurrentPitch();
  proportionalValue_VerticalPivot = e * proportionalCoefficient;
  integralValue_VerticalPivot += e * integralCoefficient;
  derivativeValue_VerticalPivot = -e * derivativeCoefficient;
  const float turn =
      engine::Clamp(proportionalValue_VerticalPivot + integralValue_VerticalPivot + derivativeValue_VerticalPivot,
                    -maxVerticalAngularVelocity, maxVerticalAngularVelocity);
  v->GetTransform().Rotate(engine::kRight, turn, engine::Space::Self);
}

// Adds to the angles read back from the pivots, then replaces each pivot's whole local rotation.
// Unconstrained yaw may pass 180 here: 170 plus 20 is written as 190 and read next time as -170.
void GimbalController::Rotate(float horizontalRotation, float verticalRotation) {
  if (disabled) return;
  float yaw = CurrentYaw() + horizontalRotation;
  if (!noConstraintsHorizontal) yaw = engine::Clamp(yaw, minHorizontalPivotAngle, maxHorizontalPivotAngle);
  const float pitch = engine::Clamp(CurrentPitch() + verticalRotation, minVerticalPivotAngle, maxVerticalPivotAngle);
  if (engine::SceneObject* h = horizontalPivot.Get()) h->GetTransform().SetLocalRotation(Yaw(yaw));
  if (engine::SceneObject* v = verticalPivot.Get()) v->GetTransform().SetLocalRotation(Pitch(pitch));
}

// Aims at a point one unit from the pivot along the idle direction, so limits, capping and the
// disabled flag apply as in tracking. Without snapTo, one call is a single step and must be
// repeated to arrive.
void GimbalController::Idle(bool snapTo) {
  engine::Transform& self = GetTransform();
  engine::SceneObject* h = horizontalPivot.Get();
  engine::SceneObject* v = verticalPivot.Get();
  Quaternion yawTurn = engine::IdentityRotation();
  if (h != nullptr) yawTurn = glm::angleAxis(glm::radians(horizontalIdleAngle), h->GetTransform().Up());
  Vector3 direction = yawTurn * self.Forward();
  if (v != nullptr) {
    // Turning about the reversed right axis makes a positive idle angle look up.
    const Vector3 axis = yawTurn * -self.Right();
    direction = glm::angleAxis(glm::radians(verticalIdleAngle), axis) * direction;
  }
  Vector3 from = self.Position();
  if (v != nullptr) {
    from = v->GetTransform().Position();
  } else if (h != nullptr) {
    from = h->GetTransform().Position();
  }
  float angle = 0.0f;
  TrackPosition(from + direction, angle, snapTo);
}

void GimbalController::ResetGimbal(bool snapToCenter) {
  if (snapToCenter) {
    // Centring by snap goes round TrackPosition, so neither the limits nor the disabled flag holds
    // it back.
    SetGimbalRotation(engine::IdentityRotation(), engine::IdentityRotation());
    return;
  }
  engine::Transform& self = GetTransform();
  Vector3 offset(0.0f);
  // Shifting the point by the pivot's offset keeps it level with the vertical pivot, so the pitch
  // goal is 0.
  if (const engine::SceneObject* v = verticalPivot.Get()) offset = v->GetTransform().Position() - self.Position();
  float angle = 0.0f;
  TrackPosition(self.Position() + self.Forward() * 10.0f + offset, angle, false);
}

void GimbalController::SetGimbalRotation(const Quaternion& horizontalPivotLocalRotation,
                                         const Quaternion& verticalPivotLocalRotation) {
  if (engine::SceneObject* h = horizontalPivot.Get()) h->GetTransform().SetLocalRotation(horizontalPivotLocalRotation);
  if (engine::SceneObject* v = verticalPivot.Get()) v->GetTransform().SetLocalRotation(verticalPivotLocalRotation);
}

void GimbalController::SetGimbalChildLocalPosition(const Vector3& position) {
  if (engine::SceneObject* c = gimbalChild.Get()) c->GetTransform().SetLocalPosition(position);
}

void GimbalController::Validate() {
  // The minimum wins over the maximum: 30 and 10 become 30 and 30. The span never exceeds one full
  // turn.
  maxHorizontalPivotAngle =
      engine::Clamp(maxHorizontalPivotAngle, minHorizontalPivotAngle, minHorizontalPivotAngle + 360.0f);
  horizontalIdleAngle = engine::Clamp(horizontalIdleAngle, minHorizontalPivotAngle, maxHorizontalPivotAngle);
  if (noConstraintsHorizontal) {
    // The full-circle limits also meet the condition under which TrackPosition takes the short way
    // round the back.
    minHorizontalPivotAngle = -180.0f;
    maxHorizontalPivotAngle = 180.0f;
  }
  // The minimum is settled first, since the maximum and the idle angle are both fitted to it.
  minVerticalPivotAngle = engine::Clamp(minVerticalPivotAngle, -90.0f, 90.0f);
  maxVerticalPivotAngle = engine::Max(maxVerticalPivotAngle, minVerticalPivotAngle);
  verticalIdleAngle = engine::Clamp(verticalIdleAngle, minVerticalPivotAngle, maxVerticalPivotAngle);
}

}  // namespace tarsk::kestrel

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

// Two pivots that aim a turret, a torso or a camera: the horizontal pivot yaws about its local
// up, the vertical pivot below it pitches about its local right (positive pitch looks down).
// Tracking closes on a point with a PID step capped per call; rotating moves by increments.
// Both keep to the yaw and pitch limits.
class GimbalController : public engine::Component {
 public:
  bool disabled = false;
  bool visualizeParameters = true;  ///< editor drawing only
  engine::Handle<engine::SceneObject> horizontalPivot;
  engine::Handle<engine::SceneObject> verticalPivot;
  engine::Handle<engine::SceneObject> gimbalChild;
  bool noConstraintsHorizontal = true;
  float minHorizontalPivotAngle = -180.0f;
  float maxHorizontalPivotAngle = 180.0f;
  float horizontalIdleAngle = 0.0f;
  float minVerticalPivotAngle = -90.0f;
  float maxVerticalPivotAngle = 90.0f;
  float verticalIdleAngle = 0.0f;
  float proportionalCoefficient = 0.5f;
  float integralCoefficient = 0.0f;
  float derivativeCoefficient = 0.1f;
  float maxHorizontalAngularVelocity = 3.0f;  ///< degrees per tracking call
  float maxVerticalAngularVelocity = 3.0f;
  float proportionalValue_HorizontalPivot = 0.0f;
  float integralValue_HorizontalPivot = 0.0f;
  float derivativeValue_HorizontalPivot = 0.0f;
  float proportionalValue_VerticalPivot = 0.0f;
  float integralValue_VerticalPivot = 0.0f;
  float derivativeValue_VerticalPivot = 0.0f;

  bool Disabled() const { return disabled; }
  void SetDisabled(bool d) { disabled = d; }
  engine::SceneObject* HorizontalPivot() const { return horizontalPivot.Get(); }
  engine::SceneObject* VerticalPivot() const { return verticalPivot.Get(); }
  engine::SceneObject* GimbalChild() const { return gimbalChild.Get(); }

  virtual void Idle(bool snapTo);
  virtual void SetGimbalRotation(const engine::Quaternion& horizontalPivotLocalRotation,
                                 const engine::Quaternion& verticalPivotLocalRotation);
  /// Turns toward the point; `angleToTarget` is the angle between the vertical pivot's forward
  /// and the point (180 on a disabled gimbal, which does not move).
  virtual void TrackPosition(const engine::Vector3& target, float& angleToTarget, bool snapToTarget);
  /// Adds degrees of yaw and pitch, kept within the limits.
  virtual void Rotate(float horizontalRotation, float verticalRotation);
  virtual void ResetGimbal(bool snapToCenter);
  virtual void SetGimbalChildLocalPosition(const engine::Vector3& position);

  /// The pivots' current yaw and pitch, each in -180..180.
  float CurrentYaw() const;
  float CurrentPitch() const;
  /// Keeps the limits consistent (what editing the fields does).
  void Validate();

  static float WrapTo180Split(float angle);
};

}  // namespace tarsk::kestrel

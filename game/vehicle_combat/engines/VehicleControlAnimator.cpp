/*
 * Eases this object's local rotation toward a tilt computed from the body's velocities on each
 * physics step. A camera entity, once set, switches that work on and off through its view-change
 * event, by way of the activated flag.
 */
#include "game/vehicle_combat/engines/VehicleControlAnimator.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"

namespace tarsk::kestrel {

void VehicleControlAnimator::OnCreate() {
  if (!m_Rigidbody) m_Rigidbody = GetTransform().Root().Owner().GetComponentInChildren<engine::Rigidbody>(true);
}

void VehicleControlAnimator::SetCameraEntity(camera_system::CameraEntity* entity) {
  if (camera_system::CameraEntity* old = cameraEntity.Get()) old->onCameraViewTargetChanged.Unsubscribe(viewToken_);
  viewToken_ = 0;
  cameraEntity = entity;
  if (entity == nullptr) return;
  // The event reports only later changes, so the current view is applied by hand first.
  OnCameraViewChanged(entity->CurrentViewTarget());
  viewToken_ = entity->onCameraViewTargetChanged.Subscribe(
      [this](camera_system::CameraViewTarget* v) { OnCameraViewChanged(v); }, this);
}

void VehicleControlAnimator::OnCameraViewChanged(camera_system::CameraViewTarget* viewTarget) {
  // The physics step stops writing the rotation once deactivated, so without this reset the part
  // would stay frozen in its last tilt.
  GetTransform().SetLocalRotation(engine::IdentityRotation());
  activated = cameraViews.empty() ||
              (viewTarget != nullptr &&
               std::find(cameraViews.begin(), cameraViews.end(), viewTarget->cameraView) != cameraViews.end());
}

void VehicleControlAnimator::OnPhysicsStep() {
  const engine::Rigidbody* body = m_Rigidbody.Get();
  if (!activated || body == nullptr) return;
  const engine::Transform& frame = body->GetTransform();
  // The angular velocity (radians per second) times the gains reads as degrees, as tuned.
  const engine::Vector3 w = frame.InverseTransformDirection(body->AngularVelocity());
  const engine::Vector3 v = frame.InverseTransformDirection(body->Velocity());
  // With the default gains, a yaw rate of 1 and a sideways speed of 10 give a yaw of 5 and a roll
  // of -1.5 - 20 = -21.5 degrees.
  const engine::Vector3 target(w.x * verticalTurnFollowing, w.y * sideTurnFollowing,
                               v.x * sideMovementToRoll - w.y * sideRotationToRoll);
  engine::Transform& t = GetTransform();
  // A fixed share of the remaining angle is closed per step, half by default, so the settling time
  // depends on the physics step length.
  t.SetLocalRotation(engine::Slerp(t.LocalRotation(), engine::EulerToQuaternion(target), animationLerpSpeed));
}

}  // namespace tarsk::kestrel

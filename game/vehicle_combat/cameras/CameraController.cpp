/*
 * Passes the engine's physics, frame and late steps to the overridable CameraController hooks
 * while Running() holds. The entity calls SetCamera first and then OnCameraTargetChanged for each
 * target; the resulting `initialized` flag tells it whether this controller has claimed the
 * target. A target with a body is followed in the physics step, one without in the frame step, and
 * the late step applies the view's locks to both.
 */
#include "game/vehicle_combat/cameras/CameraController.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"

namespace tarsk::camera_system {

void CameraController::SetCamera(CameraEntity* entity) {
  if (CameraEntity* old = cameraEntity.Get()) old->onCameraViewTargetChanged.Unsubscribe(viewToken_);
  viewToken_ = 0;
  cameraEntity = entity;
  if (entity != nullptr) {
    viewToken_ = entity->onCameraViewTargetChanged.Subscribe([this](CameraViewTarget* v) { OnCameraViewTargetChanged(v); },
                                                             this);
  }
}

bool CameraController::Initialize(CameraTarget*) { return true; }

void CameraController::OnCameraTargetChanged(CameraTarget* target) {
  // A null target releases the claim, which stops the hooks through Running().
  initialized = false;
  if (target == nullptr || !Initialize(target)) return;
  initialized = true;
  CameraEntity* entity = cameraEntity.Get();
  if (entity == nullptr) return;
  // A startingView wins over the first available view. With neither, the selection is cleared, and
  // the hooks stay idle until a view target is chosen.
  if (startingView != nullptr) {
    entity->SetView(startingView);
  } else if (defaultToFirstAvailableView && !target->CameraViewTargets().empty()) {
    entity->SetCameraViewTarget(target->CameraViewTargets().front().Get());
  } else {
    entity->SetView(nullptr);
  }
}

void CameraController::OnCameraViewTargetChanged(CameraViewTarget* viewTarget) {
  CameraEntity* entity = cameraEntity.Get();
  if (viewTarget == nullptr || entity == nullptr) return;
  // Jumps the rig straight to the new view, so following starts from there and does not glide over
  // from the old one.
  entity->GetTransform().SetPositionAndRotation(viewTarget->GetTransform().Position(),
                                                viewTarget->GetTransform().Rotation());
}

// The base hooks dereference the entity and its view target unchecked, so they rely on being
// called behind this test.
bool CameraController::Running() const {
  const CameraEntity* entity = cameraEntity.Get();
  return initialized && controllerEnabled && entity != nullptr && entity->GetCameraTarget() != nullptr &&
         entity->HasCameraViewTarget();
}

bool CameraController::TargetHasBody() const {
  const CameraEntity* entity = cameraEntity.Get();
  const CameraTarget* t = entity != nullptr ? entity->GetCameraTarget() : nullptr;
  return t != nullptr && t->Rigidbody() != nullptr;
}

void CameraController::OnPhysicsStep() {
  if (Running() && TargetHasBody()) CameraControllerFixedUpdate();
}

void CameraController::OnFrame() {
  if (Running()) CameraControllerUpdate();
}

void CameraController::OnLateFrame() {
  if (Running()) CameraControllerLateUpdate();
}

void CameraController::CameraControllerFixedUpdate() {
  CameraEntity& entity = *cameraEntity.Get();
  CameraEntity::FollowStep(entity.GetTransform(), *entity.CurrentViewTarget());
}

void CameraController::CameraControllerUpdate() {
  // Following here as well would apply the follow strength twice to a target already handled in
  // the physics step.
  if (TargetHasBody()) return;
  CameraEntity& entity = *cameraEntity.Get();
  CameraEntity::FollowStep(entity.GetTransform(), *entity.CurrentViewTarget());
  entity.CameraCollisionStep();
}

void CameraController::CameraControllerLateUpdate() {
  CameraEntity& entity = *cameraEntity.Get();
  CameraEntity::LateFollowStep(entity.GetTransform(), *entity.CurrentViewTarget());
  entity.CameraCollisionStep();
}

}  // namespace tarsk::camera_system

/*
 * A change of view target on the subscribed entity arrives through the event, is reduced to its
 * camera view, and moves each part whose item lists that view. Items are handled in list order, so
 * when two of them move the same part for one view, the later one decides its parent.
 */
#include "game/vehicle_combat/cameras/CameraViewParenter.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"

namespace tarsk::camera_system {

void CameraViewParenter::OnCreate() {
  if (initialCameraView != nullptr) OnCameraViewChanged(initialCameraView);
  // A handle filled in beforehand carries no subscription, so the entity is passed through the
  // setter to make one.
  if (CameraEntity* entity = cameraEntity.Get()) SetCameraEntity(entity);
}

void CameraViewParenter::SetCameraEntity(CameraEntity* entity) {
  // The token belongs to the old entity's event, so it is given back before the handle is
  // overwritten; otherwise the old entity would go on moving the parts.
  if (CameraEntity* old = cameraEntity.Get()) old->onCameraViewTargetChanged.Unsubscribe(viewToken_);
  viewToken_ = 0;
  cameraEntity = entity;
  if (entity != nullptr) {
    viewToken_ = entity->onCameraViewTargetChanged.Subscribe(
        [this](CameraViewTarget* v) { OnCameraViewTargetChanged(v); }, this);
  }
}

void CameraViewParenter::OnCameraViewTargetChanged(CameraViewTarget* viewTarget) {
  // With no view target the parts stay where they are.
  if (viewTarget != nullptr) OnCameraViewChanged(viewTarget->cameraView);
}

void CameraViewParenter::OnCameraViewChanged(const CameraView* view) {
  for (CameraViewParentingItem& item : cameraViewParentingItems) {
    engine::SceneObject* part = item.m_Transform.Get();
    if (part == nullptr) continue;
    for (const CameraView* v : item.cameraViews) {
      if (v != view) continue;
      engine::Transform& t = part->GetTransform();
      switch (item.parentType) {
        case CameraViewParentType::Transform: {
          engine::SceneObject* parent = item.parentTransform.Get();
          t.SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, true);
          break;
        }
        case CameraViewParentType::Camera: {
          const CameraEntity* entity = cameraEntity.Get();
          engine::Camera* camera = entity != nullptr ? entity->MainCamera() : nullptr;
          // This continues the loop over views, skipping the pose below, so without a main camera
          // the part keeps its parent and its local pose.
          if (camera == nullptr) continue;
          t.SetParent(&camera->GetTransform(), true);
          break;
        }
        case CameraViewParentType::None:
          t.SetParent(nullptr, true);
          break;
      }
      // The pose comes after the parenting because local values are relative to the new parent.
      if (item.setLocalPosition) t.SetLocalPosition(item.localPosition);
      if (item.setLocalRotation) t.SetLocalRotation(engine::EulerToQuaternion(item.localRotationEulerAngles));
      if (item.setLocalScale) t.SetLocalScale(item.localScale);
    }
  }
}

}  // namespace tarsk::camera_system

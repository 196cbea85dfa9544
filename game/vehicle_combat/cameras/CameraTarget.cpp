/*
 * On creation it gathers the viewpoints and the interested parts below its object; later,
 * SetCamera relays a change of camera entity to those parts. The handle is stored first, then the
 * entity users are told, then the cameras users, and the events fire last, so listeners run after
 * the parts know the new entity.
 */
#include "game/vehicle_combat/cameras/CameraTarget.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"
#include "game/vehicle_combat/cameras/ICameraEntityUser.h"
#include "game/vehicle_combat/cameras/ICamerasUser.h"

namespace tarsk::camera_system {

void CameraTarget::OnCreate() {
  m_Rigidbody = Owner().GetComponent<engine::Rigidbody>();
  // A view with the same index as one already placed goes before it.
  std::vector<CameraViewTarget*> views;
  for (CameraViewTarget* v : Owner().GetComponentsInChildren<CameraViewTarget>(true)) {
    // Inserting before the first equal or greater index keeps the list ascending and reverses
    // ties: A(2), B(1), C(1) found in that order end as C, B, A.
    const auto at = std::find_if(views.begin(), views.end(),
                                 [&](const CameraViewTarget* placed) { return placed->sortingIndex >= v->sortingIndex; });
    views.insert(at, v);
  }
  cameraViewTargets.assign(views.begin(), views.end());
  for (engine::Component* c : Owner().GetComponentsInChildren<engine::Component>(true)) {
    if (dynamic_cast<ICameraEntityUser*>(c) != nullptr) cameraEntityUsers.emplace_back(c);
    if (dynamic_cast<ICamerasUser*>(c) != nullptr) camerasUsers.emplace_back(c);
  }
}

engine::SceneObject& CameraTarget::LookTarget() const {
  engine::SceneObject* look = lookTarget.Get();
  return look != nullptr ? *look : Owner();
}

void CameraTarget::SetCamera(CameraEntity* entity) {
  cameraEntity = entity;
  // Static, so the reference handed to the users stays valid after this call returns.
  static const std::vector<engine::Camera*> kNone;
  for (const auto& h : cameraEntityUsers) {
    // An empty handle gives null, and the cast of null is null, so that part is skipped.
    if (auto* u = dynamic_cast<ICameraEntityUser*>(h.Get())) u->SetCameraEntity(entity);
  }
  for (const auto& h : camerasUsers) {
    if (auto* u = dynamic_cast<ICamerasUser*>(h.Get())) u->SetCameras(entity != nullptr ? entity->Cameras() : kNone);
  }
  onCameraEntityTargeting.Invoke(entity);
  if (entity != nullptr) {
    onCameraFollowing.Invoke();
  } else {
    onCameraStoppedFollowing.Invoke();
  }
}

}  // namespace tarsk::camera_system

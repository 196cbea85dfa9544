/*
 * Moves a camera rig after the selected view target of its CameraTarget. SetCameraTarget releases
 * the old target, offers the new one to the controllers, and picks a view itself when none claims
 * it. After that, either a controller or the entity's own frame, physics and late steps move the
 * rig, both through FollowStep and LateFollowStep. CameraCollisionStep then pulls the rig in front
 * of obstacles, whoever moved it.
 */
#include "game/vehicle_combat/cameras/CameraEntity.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/cameras/CameraController.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/cameras/CameraView.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"

namespace tarsk::camera_system {

using engine::Vector3;

void CameraEntity::OnCreate() {
  // The main camera is the one set in the scene, else one found on this object or below it, else
  // the global main camera. Controllers are likewise searched for only when none were listed.
  if (!mainCamera) mainCamera = Owner().GetComponentInChildren<engine::Camera>(true);
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (cameras.empty() && mainCamera) cameras.push_back(mainCamera);
  if (engine::Camera* cam = mainCamera.Get()) defaultFieldOfView = cam->fieldOfView;
  if (cameraControllers.empty()) {
    for (CameraController* c : Owner().GetComponentsInChildren<CameraController>(true)) cameraControllers.emplace_back(c);
  }
  for (const auto& h : cameraControllers) {
    if (CameraController* c = h.Get()) {
      // Copies the entity's setting, so a controller's own controllerEnabled value does not
      // survive creation.
      c->controllerEnabled = cameraControlEnabled;
      c->SetCamera(this);
    }
  }
}

void CameraEntity::OnActivate() { afterPhysics_ = StartSequence(AfterPhysicsRoutine()); }

void CameraEntity::OnDeactivate() {
  // Each activation starts a new routine, so the old one is stopped here to keep a single one
  // running.
  if (afterPhysics_) StopSequence(afterPhysics_);
  afterPhysics_ = {};
}

void CameraEntity::OnSceneStart() {
  if (CameraTarget* t = startingCameraTarget.Get()) SetCameraTarget(t);
}

const std::vector<engine::Camera*>& CameraEntity::Cameras() const {
  // The result is a reference to one reused list that the next call rebuilds, so callers must not
  // hold on to it. Cameras that no longer exist are left out.
  cameraList_.clear();
  for (const auto& h : cameras) {
    if (engine::Camera* c = h.Get()) cameraList_.push_back(c);
  }
  return cameraList_;
}

void CameraEntity::SetCameraControlEnabled(bool enabled) {
  cameraControlEnabled = enabled;
  for (const auto& h : cameraControllers) {
    if (CameraController* c = h.Get()) c->controllerEnabled = enabled;
  }
}

const CameraView* CameraEntity::CurrentView() const {
  const CameraViewTarget* v = currentViewTarget.Get();
  return v != nullptr ? v->cameraView : nullptr;
}

void CameraEntity::SelectNone() {
  currentViewTarget = nullptr;
  hasCameraViewTarget = false;
}

// Setting the current target again does nothing and raises no event. Otherwise everything old is
// let go before anything new is attached: the rig leaves its parent, which may be a view target of
// the old vehicle, the controllers drop their claims, and the selection is cleared.
void CameraEntity::SetCameraTarget(CameraTarget* target) {
  if (target == cameraTarget.Get()) return;
  GetTransform().SetParent(nullptr, true);
  for (const auto& h : cameraControllers) {
    if (CameraController* c = h.Get()) c->OnCameraTargetChanged(nullptr);
  }
  controllerOverriding = false;
  if (CameraTarget* old = cameraTarget.Get()) old->SetCamera(nullptr);
  cameraTarget = nullptr;
  SelectNone();

  if (target != nullptr) {
    // Must be set before the controllers are asked, because they may call SetView, which looks the
    // view up on cameraTarget.
    cameraTarget = target;
    target->SetCamera(this);
    if (target->CameraViewTargets().empty()) {
      engine::Log::Warning(
          "No Camera View Target components found in camera target object's hierarchy, please add one or more.");
    }
    int claimed = 0;
    for (const auto& h : cameraControllers) {
      CameraController* c = h.Get();
      if (c == nullptr) continue;
      c->OnCameraTargetChanged(target);
      if (c->initialized) ++claimed;
    }
    // A controller that claimed the target has already made its own choice of view, so the entity
    // selects none. One claim is enough to switch off the entity's own following.
    if (claimed > 0) {
      controllerOverriding = true;
    } else if (startingView != nullptr) {
      SetView(startingView);
    } else {
      CameraViewTarget* first = nullptr;
      for (const auto& v : target->CameraViewTargets()) {
        if ((first = v.Get()) != nullptr) break;
      }
      SetCameraViewTarget(first);
    }
  }
  onCameraTargetChanged.Invoke(target);
}

// Wraps at both ends. With three views, forward from index 2 gives 3 and then 0, and backward from
// 0 gives -1 and then 2. With nothing selected the index is -1, so forward starts at 0 and
// backward at 2.
void CameraEntity::CycleCameraView(bool forward) {
  const CameraTarget* target = cameraTarget.Get();
  if (target == nullptr || target->CameraViewTargets().empty()) return;
  const auto& views = target->CameraViewTargets();
  const int count = static_cast<int>(views.size());
  int index = -1;
  for (int i = 0; i < count; ++i) {
    // The second test keeps an empty selection from matching an entry whose view target no longer
    // exists.
    if (views[static_cast<std::size_t>(i)] == currentViewTarget.Get() && currentViewTarget) index = i;
  }
  int next = forward ? index + 1 : index - 1;
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  SetCameraViewTarget(views[static_cast<std::size_t>(next)].Get());
}

void CameraEntity::SetCameraViewTarget(CameraViewTarget* viewTarget) {
  // Null leaves the present selection alone; clearing it is SelectNone's job. Choosing the current
  // one again raises no events.
  if (viewTarget == nullptr || viewTarget == currentViewTarget.Get()) return;
  currentViewTarget = viewTarget;
  hasCameraViewTarget = true;
  engine::Transform& rig = GetTransform();
  if (viewTarget->parentCameraOnSelected) {
    // A parented rig sits exactly on the view target and is carried along by it; otherwise it is
    // detached and placed there once, and the follow steps do the rest.
    rig.SetParent(&viewTarget->GetTransform(), true);
    rig.SetLocalPose(Vector3(0.0f), engine::IdentityRotation());
  } else {
    rig.SetParent(nullptr, true);
    rig.SetPositionAndRotation(viewTarget->GetTransform().Position(), viewTarget->GetTransform().Rotation());
  }
  viewTarget->onSelected.Invoke();
  onCameraViewTargetChanged.Invoke(viewTarget);
}

// Takes the first view target that uses this view, or else the first one that still exists, with a
// warning. A null view or a missing target clears the selection.
void CameraEntity::SetView(const CameraView* view) {
  const CameraTarget* target = cameraTarget.Get();
  if (view == nullptr || target == nullptr) {
    SelectNone();
    return;
  }
  CameraViewTarget* first = nullptr;
  for (const auto& h : target->CameraViewTargets()) {
    CameraViewTarget* v = h.Get();
    if (v == nullptr) continue;
    if (first == nullptr) first = v;
    if (v->cameraView == view) {
      SetCameraViewTarget(v);
      return;
    }
  }
  if (first != nullptr) {
    SetCameraViewTarget(first);
    const std::string chosen = first->cameraView != nullptr ? first->cameraView->ID() : std::string("none");
    engine::Log::Warning("No CameraViewTarget found for Camera View type " + view->ID() + ". Defaulting to " + chosen);
  } else {
    SelectNone();
    engine::Log::Warning(
        "No Camera View Target found on the camera target object, camera will not work. Please add one or more "
        "CameraViewTarget components to the camera target object's hierarchy.");
  }
}

void CameraEntity::SetFieldOfView(float fieldOfView) {
  if (engine::Camera* cam = mainCamera.Get()) cam->fieldOfView = fieldOfView;
}

bool CameraEntity::OwnFollowing() const {
  return !controllerOverriding && cameraControlEnabled && cameraTarget && HasCameraViewTarget();
}

bool CameraEntity::TargetHasBody() const {
  const CameraTarget* t = cameraTarget.Get();
  return t != nullptr && t->Rigidbody() != nullptr;
}

// Covers a fixed share of the remaining gap on each call. With strength 0.25, a rig at 0 and a
// view at 8, the rig moves to 2 and then to 3.5; strength 1 lands on the view at once, and 0 never
// moves it.
void CameraEntity::FollowStep(engine::Transform& rig, const CameraViewTarget& viewTarget) {
  const float s = viewTarget.positionFollowStrength;
  const engine::Transform& v = viewTarget.GetTransform();
  rig.SetPosition((1.0f - s) * rig.Position() + s * v.Position());
  rig.SetRotation(engine::Slerp(rig.Rotation(), v.Rotation(), viewTarget.rotationFollowStrength));
}

// The order matters, as each rotation lock works on the result of the one before. The upright lock
// comes last: it keeps the forward direction chosen above and replaces the up direction with the
// world's.
void CameraEntity::LateFollowStep(engine::Transform& rig, const CameraViewTarget& viewTarget) {
  const engine::Transform& v = viewTarget.GetTransform();
  if (viewTarget.lockPosition) rig.SetPosition(v.Position());
  if (viewTarget.lockRotation) rig.SetRotation(v.Rotation());
  if (viewTarget.lockCameraForwardVector) rig.SetRotation(engine::LookRotation(v.Forward(), rig.Up()));
  if (viewTarget.lockCameraUpright) rig.SetRotation(engine::LookRotation(rig.Forward(), engine::kUp));
}

void CameraEntity::OnFrame() {
  if (!OwnFollowing() || TargetHasBody()) return;
  FollowStep(GetTransform(), *currentViewTarget.Get());
  CameraCollisionStep();
}

// Has no collision step of its own: AfterPhysicsRoutine runs one after the physics step, also for
// a rig driven by a controller.
void CameraEntity::OnPhysicsStep() {
  if (!OwnFollowing() || !TargetHasBody()) return;
  FollowStep(GetTransform(), *currentViewTarget.Get());
}

void CameraEntity::OnLateFrame() {
  if (!OwnFollowing()) return;
  LateFollowStep(GetTransform(), *currentViewTarget.Get());
  CameraCollisionStep();
}

engine::Sequence CameraEntity::AfterPhysicsRoutine() {
  while (true) {
    co_await engine::AfterPhysicsStep{};
    CameraCollisionStep();
  }
}

// Sweeps a small sphere from the look target to the rig and moves the rig to the nearest accepted
// hit point. With the rig 10 units away and a wall touched 6 units along, the rig ends at the
// point on the wall; with no hit it stays.
void CameraEntity::CameraCollisionStep() {
  const CameraTarget* target = cameraTarget.Get();
  if (!cameraCollisionEnabled || target == nullptr) return;
  const Vector3 o = target->LookTarget().GetTransform().Position();
  const Vector3 p = GetTransform().Position();
  const float distance = glm::length(p - o);
  // With both points in the same place there is no direction to sweep in.
  if (distance <= 0.0f) return;
  std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
      o, 0.1f, p - o, distance, collisionMask,
      ignoreTriggerColliders ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide);
  // The loop stops at the first hit it accepts, so the hits must be in order of distance.
  std::sort(hits.begin(), hits.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
  const engine::SceneObject& self = target->Owner();
  for (const engine::RaycastHit& hit : hits) {
    // A hit at distance zero lies at the look target itself and would pull the camera right into
    // it.
    if (engine::Approximately(hit.distance, 0.0f)) continue;
    if (hit.collider != nullptr && &hit.collider->Owner() == &self) continue;
    // Covers colliders on child objects whose body sits on the target object, which the collider
    // test above does not match.
    if (hit.rigidbody != nullptr && &hit.rigidbody->Owner() == &self) continue;
    GetTransform().SetPosition(hit.point);
    return;
  }
}

}  // namespace tarsk::camera_system

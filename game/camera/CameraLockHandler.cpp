#include "game/camera/CameraLockHandler.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/shell/MainMenuManager.h"
#include "kits/control/ControlState.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

void CameraLockHandler::OnSceneStart() {
  if (!thirdPerson) thirdPerson = Owner().GetComponent<kits::ThirdPersonController>();
  if (!anim) anim = Owner().GetComponentInChildren<engine::Animator>();
}

void CameraLockHandler::OnDeactivate() { locks_.clear(); }

void CameraLockHandler::OnFrame() {
  kits::ThirdPersonCamera* camera = gameCamera.Get();
  if (camera == nullptr) return;
  // The drag is the camera's own look (the player's drag or stick, or code driving the view),
  // so what frees the camera is exactly what turns it.
  const kits::ControlState look = camera->Look();
  const bool dragging = look.lookYaw != 0.0f || look.lookPitch != 0.0f;
  kits::ThirdPersonController* walker = thirdPerson.Get();
  const kits::ControlState controls = walker != nullptr ? walker->Controls() : kits::ControlState{};
  const bool moving = controls.throttle != 0.0f || controls.steer != 0.0f;
  if (dragging) {
    if (!moving && MainMenuManager::modeIndex != kGunWarMode && walker != nullptr && walker->inputEnabled) {
      TurnToView(*camera);
    }
    camera->smoothRotation = kFreeSmoothing;
    camera->lockCamera = false;
    locks_.clear();
    return;
  }
  const double now = engine::Time::SinceStart();
  if (moving) locks_.push_back(now + kLockDelay);
  bool due = false;
  while (!locks_.empty() && locks_.front() <= now) {
    locks_.pop_front();
    due = true;
  }
  if (due) {
    camera->lockCamera = true;
    camera->smoothRotation = kLockSmoothing;
  }
}

void CameraLockHandler::TurnToView(kits::ThirdPersonCamera& camera) {
  // The view's heading: the camera rig's inner view where it has one, else the camera itself.
  const engine::Transform* view = &camera.GetTransform();
  if (view->ChildCount() > 0) {
    const engine::Transform& pivot = view->GetChild(0);
    if (pivot.ChildCount() > 0) view = &pivot.GetChild(0);
  }
  engine::Transform& self = GetTransform();
  const engine::Quaternion facing = engine::EulerToQuaternion({0.0f, view->EulerAngles().y, 0.0f});
  self.SetRotation(glm::slerp(self.Rotation(), facing, 0.5f));
}

}  // namespace game

#include "kits/third_person/ThirdPersonCamera.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {

void ThirdPersonCamera::OnActivate() {
  if (auto* view = Owner().GetComponent<engine::Camera>()) view->SetEnabled(true);
}

void ThirdPersonCamera::OnDeactivate() {
  if (auto* view = Owner().GetComponent<engine::Camera>()) view->SetEnabled(false);
}

void ThirdPersonCamera::SetTarget(engine::Transform* newTarget) {
  target = newTarget != nullptr ? &newTarget->Owner() : nullptr;
  placed_ = false;
}

void ThirdPersonCamera::ChangeState(const std::string& name, bool /*forced*/) { currentStateName = name; }

void ThirdPersonCamera::OnLateFrame() {
  engine::SceneObject* followed = target.Get();
  if (followed == nullptr) return;
  engine::Transform* t = &followed->GetTransform();
  const float targetYaw = t->EulerAngles().y;
  if (!placed_ || smoothRotation <= 0.0f) {
    yaw_ = targetYaw;
    placed_ = true;
  } else if (!lockCamera) {
    const float k = std::min(1.0f, smoothRotation * engine::Time::UnscaledDeltaTime());
    yaw_ += std::remainder(targetYaw - yaw_, 360.0f) * k;
  }
  const float r = glm::radians(yaw_);
  const engine::Vector3 back(-std::sin(r), 0.0f, -std::cos(r));
  const engine::Vector3 focus = t->Position() + engine::Vector3(0.0f, height * 0.6f, 0.0f);
  engine::Transform& self = GetTransform();
  self.SetPosition(t->Position() + back * defaultDistance + engine::Vector3(0.0f, height, 0.0f));
  self.LookAt(focus);
  (void)rotationOffsetX;
}

}  // namespace kits

/*
 * Holds a yaw and pitch around the target and turns them into a camera position each late frame.
 * The first frame after activation or a new target snaps behind it; later frames apply the look,
 * then drift or follow the heading, and the pull-in settles the final spot. The target's position
 * is stored only after the turning, because the drift measures walking speed against the previous
 * frame's.
 */
#include "kits/third_person/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {
namespace {

constexpr float kMovingSpeed = 0.5f;       // metres per second: slower is standing
constexpr float kAwayFromView = 60.0f;     // degrees: a heading further off is a turn, not a walk away

// Height is left out, and a zero dt reads as standing still.
float FlatSpeed(const engine::Vector3& from, const engine::Vector3& to, float dt) {
  return dt > 0.0f ? glm::length(engine::Vector2(to.x - from.x, to.z - from.z)) / dt : 0.0f;
}

}  // namespace

void ThirdPersonCamera::OnActivate() {
  if (auto* view = Owner().GetComponent<engine::Camera>()) view->SetEnabled(true);
  placed_ = false;  // back on after another form's camera: start behind the target again
}

void ThirdPersonCamera::OnDeactivate() {
  if (auto* view = Owner().GetComponent<engine::Camera>()) view->SetEnabled(false);
}

void ThirdPersonCamera::SetTarget(engine::Transform* newTarget) {
  target = newTarget != nullptr ? &newTarget->Owner() : nullptr;
  placed_ = false;
}

void ThirdPersonCamera::ChangeState(const std::string& name, bool /*forced*/) { currentStateName = name; }

void ThirdPersonCamera::Recentre(const engine::Transform& t, float dt, bool turning) {
  const bool moving = FlatSpeed(lastTargetPosition_, t.Position(), dt) > kMovingSpeed;
  if (holdYaw || !moving || turning || sinceOrbit_ < recentreDelay) return;
  // The remainder takes the short way round: heading 350 with yaw 10 gives -20, not 340.
  const float gap = std::remainder(t.EulerAngles().y - yaw_, 360.0f);
  if (std::abs(gap) > kAwayFromView) return;  // walking toward or across the view: leave it
  // Capped at 1 so that a long frame cannot swing past the heading.
  const float k = std::min(1.0f, recentreRate * dt);
  yaw_ += gap * k;
  pitch_ += (rotationOffsetX - pitch_) * k;
}

void ThirdPersonCamera::FollowHeading(const engine::Transform& t, float dt) {
  // The exponential keeps the pace independent of frame rate and the share below 1: at rate 8, a
  // 0.1 second frame closes about 55 % of the gap.
  const float k = 1.0f - std::exp(-smoothRotation * dt);
  yaw_ = std::remainder(yaw_ + std::remainder(t.EulerAngles().y - yaw_, 360.0f) * k, 360.0f);
  pitch_ += (rotationOffsetX - pitch_) * k;
}

void ThirdPersonCamera::OnLateFrame() {
  engine::SceneObject* followed = target.Get();
  if (followed == nullptr) return;
  const engine::Transform& t = followed->GetTransform();
  const float dt = engine::Time::UnscaledDeltaTime();
  if (!placed_ || smoothRotation <= 0.0f) {
    yaw_ = t.EulerAngles().y;
    pitch_ = rotationOffsetX;
    // Large enough to pass the default delay at once, so drifting need not wait for a first orbit.
    sinceOrbit_ = 1e6f;
    pullIn.Reset();
    placed_ = true;
  } else {
    const ControlState controls = controls_.Read(true);
    // A look written as NaN or infinity by code would leave the view nowhere: it counts as none.
    const float scale = controls_.IsDriven() ? 1.0f : lookSensitivity;
    const float dYaw = std::isfinite(controls.lookYaw) ? controls.lookYaw * scale : 0.0f;
    const float dPitch = std::isfinite(controls.lookPitch) ? controls.lookPitch * scale : 0.0f;
    if (dYaw != 0.0f || dPitch != 0.0f) {
      yaw_ = std::remainder(yaw_ + dYaw, 360.0f);
      pitch_ = std::clamp(pitch_ + dPitch, minPitch, maxPitch);
      sinceOrbit_ = 0.0f;
    } else {
      sinceOrbit_ += dt;
      if (!lockCamera) Recentre(t, dt, controls.steerHeld);
    }
    if (lockCamera) FollowHeading(t, dt);
  }
  lastTargetPosition_ = t.Position();

  const float yaw = glm::radians(yaw_), pitch = glm::radians(pitch_);
  // Unit vector from the focus to the camera: yaw 0 and pitch 0 give (0, 0, -1), and a positive
  // pitch raises it.
  const engine::Vector3 back(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
  const engine::Vector3 focus = t.Position() + engine::Vector3(0.0f, height * 0.6f, 0.0f);
  engine::Transform& self = GetTransform();
  self.SetPosition(pullIn.Resolve(focus, focus + back * defaultDistance, followed, dt));
  self.LookAt(focus);
}

}  // namespace kits

#include "kits/third_person/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/touch_controls/TouchControls.h"

namespace kits {
namespace {
// The ray starts this far above the feet, so steps and ramp edges are climbed.
constexpr float kStepHeight = 0.6f;
constexpr float kGroundSnap = 0.15f;
}  // namespace

void ThirdPersonController::SetMoveOverride(const engine::Vector2& move, bool run) {
  overrideActive_ = true;
  override_ = move;
  overrideRun_ = run;
}

void ThirdPersonController::Jump() { jumpQueued_ = true; }

void ThirdPersonController::OnActivate() {
  velocity_ = engine::Vector3(0.0f);
  grounded_ = false;
}

engine::Vector2 ThirdPersonController::ReadMove(bool& run) const {
  if (overrideActive_) {
    run = overrideRun_;
    return override_;
  }
  if (!inputEnabled) return engine::Vector2(0.0f);
  run = TouchControls::GetButton("Fire3");
  return {TouchControls::GetAxis("Horizontal"), TouchControls::GetAxis("Vertical")};
}

bool ThirdPersonController::FindGround(const engine::Vector3& at, float& groundY) const {
  engine::RaycastHit hit;
  const engine::Vector3 origin = at + engine::Vector3(0.0f, kStepHeight, 0.0f);
  if (!engine::Physics::Raycast(origin, engine::Vector3(0.0f, -1.0f, 0.0f), hit, kStepHeight + kGroundSnap + 0.5f,
                                engine::LayerMasks::kDefaultRaycast, engine::QueryTriggers::Ignore)) {
    return false;
  }
  groundY = hit.point.y;
  return true;
}

void ThirdPersonController::OnPhysicsStep() {
  const float dt = engine::Time::DeltaTime();
  engine::Transform& self = GetTransform();
  bool run = false;
  engine::Vector2 move = ReadMove(run);
  if (glm::length(move) > 1.0f) move = glm::normalize(move);

  // Steering axes: the view's yaw, flattened.
  engine::Vector3 forward = viewpoint ? viewpoint->GetTransform().Forward() : self.Forward();
  forward.y = 0.0f;
  forward = glm::length(forward) < 1e-5f ? engine::Vector3(0, 0, 1) : glm::normalize(forward);
  const engine::Vector3 right(forward.z, 0.0f, -forward.x);
  engine::Vector3 wish = forward * move.y + right * move.x;
  const float speed = run ? runSpeed : walkSpeed;
  velocity_.x = wish.x * speed;
  velocity_.z = wish.z * speed;

  if (glm::length(wish) > 1e-3f) {
    const float targetYaw = glm::degrees(std::atan2(wish.x, wish.z));
    const float currentYaw = self.EulerAngles().y;
    float delta = std::remainder(targetYaw - currentYaw, 360.0f);
    const float maxTurn = rotationSpeed * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    self.SetEulerAngles(engine::Vector3(0.0f, currentYaw + delta, 0.0f));
  }

  if (jumpQueued_ || (!overrideActive_ && inputEnabled && TouchControls::GetButtonDown("Jump"))) {
    if (grounded_) velocity_.y = jumpSpeed;
  }
  jumpQueued_ = false;

  velocity_.y -= (gravity + (velocity_.y < 0.0f ? extraGravity : 0.0f)) * dt;
  engine::Vector3 next = self.Position() + velocity_ * dt;
  float groundY = 0.0f;
  grounded_ = false;
  if (velocity_.y <= 0.0f && FindGround(next, groundY) && next.y <= groundY + kGroundSnap) {
    next.y = groundY;
    velocity_.y = 0.0f;
    grounded_ = true;
  }
  self.SetPosition(next);

  if (engine::Animator* a = animator.Get()) {
    a->SetFloat("Speed", glm::length(engine::Vector2(velocity_.x, velocity_.z)));
    a->SetBool("Grounded", grounded_);
  }
}

}  // namespace kits

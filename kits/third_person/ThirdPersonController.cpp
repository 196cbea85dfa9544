#include "kits/third_person/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/CheckFailure.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {
namespace {
// While grounded each step also moves down this much (plus what the slope needs), so the
// mover keeps touching the ground walking down ramps and reports it every step.
constexpr float kGroundProbe = 0.02f;
}  // namespace

void ThirdPersonController::SetMoveOverride(const engine::Vector2& move, bool run) {
  ControlState controls;
  controls.steer = move.x;
  controls.throttle = move.y;
  controls.run = run;
  Drive(controls);
}

void ThirdPersonController::Jump() { jumpQueued_ = true; }

engine::CharacterMover& ThirdPersonController::Mover() const {
  return engine::Ref(Owner().GetComponent<engine::CharacterMover>(),
                     "a third-person controller needs a character mover on its object");
}

engine::Vector3 ThirdPersonController::Velocity() const {
  if (const auto* known = mover_.Get()) return known->Velocity();
  if (agent_) return surfaceVelocity_;
  const auto* mover = Owner().GetComponent<engine::CharacterMover>();
  return mover != nullptr ? mover->Velocity() : surfaceVelocity_;
}

void ThirdPersonController::OnFrame() {
  // A press lasts one frame, and not every frame has a physics step: keep it for the next one.
  if (controls_.Read(inputEnabled).jumpPressed) jumpQueued_ = true;
  controls_.ConsumePresses();
}

void ThirdPersonController::OnActivate() {
  // A form shown again starts at rest wherever the session put it.
  Halt();
}

void ThirdPersonController::Halt() {
  verticalSpeed_ = 0.0f;
  grounded_ = false;
  jumpQueued_ = false;
  surfaceVelocity_ = engine::Vector3(0.0f);
}

bool ThirdPersonController::SteersByItsOwnAxes(const ControlState& controls) const {
  if (controls.hasViewYaw) return false;
  const engine::SceneObject* view = viewpoint.Get();
  return view == nullptr || view->GetTransform().IsChildOf(GetTransform());
}

engine::Vector3 ThirdPersonController::Steer(const ControlState& controls, const engine::Vector2& move, float distance,
                                             float dt) {
  engine::Transform& self = GetTransform();
  const float currentYaw = self.EulerAngles().y;
  if (SteersByItsOwnAxes(controls)) {
    // Its own axes turn with it, so walking toward its side would only spin it on the spot:
    // the steer turns it and the throttle walks it forward or back.
    self.SetEulerAngles(engine::Vector3(0.0f, currentYaw + move.x * turnSpeed * dt, 0.0f));
    engine::Vector3 heading = self.Forward();
    heading.y = 0.0f;
    heading = glm::length(heading) < 1e-5f ? engine::Vector3(0, 0, 1) : glm::normalize(heading);
    return heading * (move.y * distance);
  }
  // Steering axes: the view's yaw, flattened; the character turns to where it walks (or,
  // aiming, to the view).
  engine::Vector3 forward(0.0f, 0.0f, 1.0f);
  if (controls.hasViewYaw && std::isfinite(controls.viewYaw)) {
    const float yaw = glm::radians(controls.viewYaw);
    forward = engine::Vector3(std::sin(yaw), 0.0f, std::cos(yaw));
  } else if (!controls.hasViewYaw) {
    forward = viewpoint->GetTransform().Forward();
    forward.y = 0.0f;
    forward = glm::length(forward) < 1e-5f ? engine::Vector3(0, 0, 1) : glm::normalize(forward);
  }
  const engine::Vector3 right(forward.z, 0.0f, -forward.x);
  const engine::Vector3 wish = forward * move.y + right * move.x;
  const bool faceView = aimFacesView && controls.aim;
  const engine::Vector3 face = faceView ? forward : wish;
  if (glm::length(face) > 1e-3f) {
    const float targetYaw = glm::degrees(std::atan2(face.x, face.z));
    const float maxTurn = rotationSpeed * dt;
    const float delta = std::clamp(std::remainder(targetYaw - currentYaw, 360.0f), -maxTurn, maxTurn);
    self.SetEulerAngles(engine::Vector3(0.0f, currentYaw + delta, 0.0f));
  }
  return wish * distance;
}

engine::Vector3 ThirdPersonController::Wish(const ControlState& controls, float dt) {
  // A walk asked for faster than full keeps its direction and walks at full speed.
  engine::Vector2 move(controls.steer, controls.throttle);
  if (!std::isfinite(move.x) || !std::isfinite(move.y)) move = engine::Vector2(0.0f);
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  return Steer(controls, move, (controls.run ? runSpeed : walkSpeed) * dt, dt);
}

void ThirdPersonController::WalkOnSurface(engine::NavMeshAgent& agent) {
  const float dt = engine::Time::DeltaTime();
  const engine::Vector3 start = GetTransform().Position();
  const engine::Vector3 across = Wish(controls_.Read(inputEnabled), dt);
  jumpQueued_ = false;
  if (glm::length(across) > 1e-6f) agent.Move(across);
  grounded_ = true;
  surfaceVelocity_ = dt > 0.0f ? (GetTransform().Position() - start) / dt : engine::Vector3(0.0f);
  ShowSpeed(surfaceVelocity_);
}

void ThirdPersonController::ShowSpeed(const engine::Vector3& v) {
  if (engine::Animator* a = animator.Get()) {
    a->SetFloat("Speed", glm::length(engine::Vector2(v.x, v.z)));
    a->SetBool("Grounded", grounded_);
  }
}

void ThirdPersonController::OnPhysicsStep() {
  // What it walks on, looked up once (a crowd of walkers steps every physics step).
  if (!mover_ && !agent_) {
    mover_ = Owner().GetComponent<engine::CharacterMover>();
    if (!mover_) agent_ = Owner().GetComponent<engine::NavMeshAgent>();
  }
  if (engine::NavMeshAgent* agent = agent_.Get(); agent != nullptr && !mover_) {
    // A crowd walker: its agent is its ground. Switched off (knocked over), it stays put.
    if (agent->IsActiveAndEnabled() && agent->IsOnNavMesh() && !agent->UpdatePosition()) WalkOnSurface(*agent);
    return;
  }
  engine::CharacterMover& mover = mover_ ? *mover_ : Mover();
  if (!mover.IsRegistered()) return;  // the mover is switched off: the character stays put
  const float dt = engine::Time::DeltaTime();
  const ControlState controls = controls_.Read(inputEnabled);
  const engine::Vector3 across = Wish(controls, dt);

  const bool jump = jumpQueued_;
  jumpQueued_ = false;
  float down = 0.0f;
  if (grounded_ && jump) {
    verticalSpeed_ = jumpSpeed;
  } else if (grounded_) {
    verticalSpeed_ = 0.0f;
    down = glm::length(across) * std::tan(glm::radians(mover.SlopeLimit())) + kGroundProbe;
  } else {
    verticalSpeed_ -= (gravity + (verticalSpeed_ < 0.0f ? extraGravity : 0.0f)) * dt;
    if (maxFallSpeed > 0.0f) verticalSpeed_ = std::max(verticalSpeed_, -maxFallSpeed);
  }

  const engine::CollisionFlags flags = mover.Move(across + engine::Vector3(0.0f, verticalSpeed_ * dt - down, 0.0f));
  grounded_ = mover.IsGrounded();
  if (engine::Any(flags, engine::CollisionFlags::Above) && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;
  if (grounded_ && verticalSpeed_ < 0.0f) verticalSpeed_ = 0.0f;

  ShowSpeed(mover.Velocity());
}

}  // namespace kits

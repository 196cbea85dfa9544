/*
 * Turns the stick into running, turning and falling once per frame. OnFrame reads the controls,
 * MoveDirection turns the stick into a ground direction through the camera, and that direction
 * sets both the velocity and the yaw to turn towards. The step then goes through the character
 * mover together with the fall, or straight onto the transform when there is no mover.
 */
#include "game/rideables/DinoController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

namespace {

// Gives zero for a vector pointing almost straight up or down, which has no heading; MoveDirection
// then returns no direction.
engine::Vector3 Flat(const engine::Vector3& v) {
  const engine::Vector3 flat(v.x, 0.0f, v.z);
  const float length = glm::length(flat);
  return length > 1e-5f ? flat / length : engine::Vector3(0.0f);
}

float DegreesTowards(float from, float to, float maxStep) {
  // Wraps the difference into -180 to 180 so the turn takes the short way: from 350 to 10 gives
  // 200 - 180 = 20, not -340. The 540 keeps fmod's argument from going negative for yaws of 0 to
  // 360 and targets of -180 to 180.
  const float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  if (std::abs(delta) <= maxStep) return to;
  return from + (delta > 0.0f ? maxStep : -maxStep);
}

}  // namespace

void DinoController::OnCreate() {
  if (!animator) animator = Owner().GetComponent<engine::Animator>();
}

engine::Vector3 DinoController::MoveDirection(const engine::Vector2& stick, const engine::Vector3& cameraForward) {
  const engine::Vector3 forward = Flat(cameraForward);
  if (forward == engine::Vector3(0.0f)) return engine::Vector3(0.0f);
  const engine::Vector3 right(forward.z, 0.0f, -forward.x);  // a quarter turn clockwise seen from above
  const engine::Vector3 move = forward * stick.y + right * stick.x;
  const float length = glm::length(move);
  // Unit length keeps diagonals no faster than straight runs; a half-tilted stick also runs at
  // full speed.
  return length > 1e-5f ? move / length : engine::Vector3(0.0f);
}

engine::Vector3 DinoController::CameraForward() const {
  if (const engine::SceneObject* view = freeLookCamera.Get()) return view->GetTransform().Forward();
  if (const engine::Camera* main = engine::Camera::Main()) return main->GetTransform().Forward();
  return GetTransform().Forward();
}

void DinoController::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  const kits::ControlState c = controls_.Read(true);
  controls_.ConsumePresses();
  const engine::Vector2 stick(kits::ClampAxis(c.steer), kits::ClampAxis(c.throttle));
  const bool running = stick.x != 0.0f || stick.y != 0.0f;
  const engine::Vector3 direction = running ? MoveDirection(stick, CameraForward()) : engine::Vector3(0.0f);
  velocity_ = direction * moveSpeed;
  if (engine::Animator* a = animator.Get()) a->SetBool("isRunning", running);
  // Velocity and animation are already up to date here, even on a frame without time.
  if (dt <= 0.0f) return;

  engine::Transform& t = GetTransform();
  if (direction != engine::Vector3(0.0f)) {
    // Yaw counts from +z towards +x, hence x first: direction (1, 0, 0) gives 90.
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    t.SetEulerAngles({0.0f, DegreesTowards(t.EulerAngles().y, wanted, rotationSpeed * dt), 0.0f});
  }
  engine::CharacterMover* mover = Owner().GetComponent<engine::CharacterMover>();
  if (mover == nullptr) {
    t.Translate(velocity_ * dt, engine::Space::World);
    return;
  }
  // Positive is downwards. Resetting to 1 on the ground means a fall starts slowly: with gravity
  // 20 and a 0.02 s frame, the first airborne frame falls at 1.4.
  fallSpeed_ = mover->IsGrounded() ? 1.0f : fallSpeed_ + gravity * dt;  // a little push keeps it on the ground
  mover->Move(velocity_ * dt + engine::Vector3(0.0f, -fallSpeed_ * dt, 0.0f));
}

}  // namespace game

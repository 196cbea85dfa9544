#include "kits/car_physics/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CheckFailure.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {
namespace {
// Share of the brake torque that slows a coasting car, like rolling resistance.
constexpr float kCoastBrake = 0.08f;
// Slower than this (m/s), pulling the other way is reversing, not braking.
constexpr float kReverseThreshold = 0.5f;
// The drive fades out over this last share of the top speed.
constexpr float kTopSpeedFade = 0.1f;
// Radians of pitch the upright assist leaves alone: the steepest ramp and then some.
constexpr float kLevelPitch = 0.45f;
}  // namespace

void CarController::SetInput(float throttle, float steer, bool handbrake) {
  ControlState controls;
  controls.throttle = throttle;
  controls.steer = steer;
  controls.handbrake = handbrake;
  Drive(controls);
}

engine::Rigidbody& CarController::Body() const {
  return engine::Ref(Owner().GetComponent<engine::Rigidbody>(), "a car controller needs a rigid body on its object");
}

std::vector<engine::WheelCollider*> CarController::Wheels() const {
  return Owner().GetComponentsInChildren<engine::WheelCollider>();
}

float CarController::ForwardSpeed() const {
  const auto* body = Owner().GetComponent<engine::Rigidbody>();
  return body != nullptr ? glm::dot(body->Velocity(), GetTransform().Forward()) : 0.0f;
}

bool CarController::IsGrounded() const {
  const auto wheels = Wheels();
  return std::any_of(wheels.begin(), wheels.end(), [](const engine::WheelCollider* w) { return w->IsGrounded(); });
}

float CarController::SteerLimit(float speed) const {
  const float k = std::clamp(std::abs(speed) * 3.6f / std::max(topSpeed, 1.0f), 0.0f, 1.0f);
  return maxSteerAngle + (std::min(topSpeedSteerAngle, maxSteerAngle) - maxSteerAngle) * k;
}

void CarController::OnActivate() {
  // A form shown again starts at rest wherever the session put it.
  engine::Rigidbody& body = Body();
  body.SetVelocity(engine::Vector3(0.0f));
  body.SetAngularVelocity(engine::Vector3(0.0f));
}

void CarController::OnPhysicsStep() {
  engine::Rigidbody& body = Body();
  const std::vector<engine::WheelCollider*> wheels = Wheels();
  if (wheels.empty() || !body.IsRegistered()) return;
  const float dt = engine::Time::DeltaTime();
  const ControlState controls = controls_.Read(canControl);
  float throttle = ClampAxis(controls.throttle);
  const float steer = ClampAxis(controls.steer);
  const bool handbrake = controls.handbrake;
  if (gasPressed_) throttle = 1.0f;

  const float speed = ForwardSpeed();
  const bool reversing = throttle < 0.0f;
  float drive = 0.0f, brake = 0.0f;
  if (handbrake) {
    brake = brakeTorque;
  } else if (throttle * speed < 0.0f && std::abs(speed) > kReverseThreshold) {
    brake = std::abs(throttle) * brakeTorque;
  } else if (std::abs(throttle) > 1e-3f) {
    const float top = topSpeed / 3.6f * (reversing ? 1.0f / 3.0f : 1.0f);
    const float fade = std::clamp((top - std::abs(speed)) / std::max(top * kTopSpeedFade, 1e-3f), 0.0f, 1.0f);
    drive = throttle * engineTorque * fade;
  } else {
    brake = kCoastBrake * brakeTorque;
  }

  const float count = static_cast<float>(wheels.size());
  // A brake only takes out the speed there is: a full one on a slow car would push it back.
  float radius = 0.0f;
  for (const engine::WheelCollider* w : wheels) radius += w->radius / count;
  brake = std::min(brake, body.Mass() * std::abs(speed) / std::max(dt, 1e-3f) * radius);

  // A landing on one side or a kerb taken at speed kicks the body into a roll that real
  // anti-roll bars and a driver's hands would catch; the assist does that, and rights a car
  // that did tip over, so the player is never left stuck on the roof.
  const engine::Vector3 length = GetTransform().Forward();
  const engine::Vector3 up = GetTransform().Up(), worldUp(0.0f, 1.0f, 0.0f);
  // The signed roll angle, so that a car on its roof gets the strongest push, not none.
  const float rollError = std::atan2(glm::dot(glm::cross(up, worldUp), length), glm::dot(up, worldUp));
  const float rollRate = glm::dot(body.AngularVelocity(), length);
  body.AddTorque(length * (rollAssist * rollError - rollDamping * rollRate), engine::ForceMode::Acceleration);
  // Nose or tail far down (a landing on the front wheels alone), the wheel rays swing under the
  // body and hold it standing on end; past what any ramp asks, the same assist levels it.
  const engine::Vector3 across = GetTransform().Right();
  const float pitch = std::atan2(glm::dot(glm::cross(up, worldUp), across), glm::dot(up, worldUp));
  const float beyond = std::copysign(std::max(0.0f, std::abs(pitch) - kLevelPitch), pitch);
  if (beyond != 0.0f) {
    const float pitchRate = glm::dot(body.AngularVelocity(), across);
    body.AddTorque(across * (rollAssist * beyond - rollDamping * pitchRate), engine::ForceMode::Acceleration);
  }

  const float lock = SteerLimit(speed);
  const engine::Vector3 centre = GetTransform().Position();
  const engine::Vector3 forward = GetTransform().Forward();
  for (engine::WheelCollider* w : wheels) {
    w->motorTorque = drive / count;
    w->brakeTorque = brake / count;
    const bool front = glm::dot(w->GetTransform().Position() - centre, forward) > 0.0f;
    w->steerAngle = front ? steer * lock : 0.0f;
  }
}

}  // namespace kits

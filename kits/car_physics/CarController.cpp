#include "kits/car_physics/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/touch_controls/TouchControls.h"

namespace kits {
namespace {
constexpr float kProbeAbove = 1.0f;
constexpr float kProbeLength = 2.0f;
}  // namespace

void CarController::SetInput(float throttle, float steer, bool handbrake) {
  overrideActive_ = true;
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  steer_ = std::clamp(steer, -1.0f, 1.0f);
  handbrake_ = handbrake;
}

void CarController::OnActivate() {
  speed_ = 0.0f;
  verticalSpeed_ = 0.0f;
}

bool CarController::Probe(const engine::Vector3& wheel, float& groundY) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(wheel + engine::Vector3(0.0f, kProbeAbove, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f),
                                hit, kProbeAbove + kProbeLength, engine::LayerMasks::kDefaultRaycast,
                                engine::QueryTriggers::Ignore)) {
    return false;
  }
  groundY = hit.point.y;
  return true;
}

void CarController::OnPhysicsStep() {
  const float dt = engine::Time::DeltaTime();
  float throttle = 0.0f, steer = 0.0f;
  bool handbrake = false;
  if (overrideActive_) {
    throttle = throttle_;
    steer = steer_;
    handbrake = handbrake_;
  } else if (canControl) {
    throttle = TouchControls::GetAxis("Vertical");
    steer = TouchControls::GetAxis("Horizontal");
    handbrake = TouchControls::GetButton("Jump");
  }
  if (gasPressed_) throttle = 1.0f;

  // Longitudinal: throttle against the direction of travel brakes first.
  const float top = topSpeed / 3.6f;
  if (handbrake) {
    speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - brakeTorque * dt) : std::min(0.0f, speed_ + brakeTorque * dt);
  } else if (throttle * speed_ < 0.0f) {
    speed_ += throttle * brakeTorque * dt;
  } else if (std::abs(throttle) > 1e-3f) {
    speed_ += throttle * engineTorque * dt;
  } else {
    const float rolling = 2.0f * dt;  // coasting slows the car gently
    speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - rolling) : std::min(0.0f, speed_ + rolling);
  }
  speed_ = std::clamp(speed_, -top * 0.3f, top);

  engine::Transform& self = GetTransform();
  // Bicycle model: yaw rate from speed and steering angle.
  const float yawRate = speed_ * std::tan(glm::radians(steer * maxSteerAngle)) / wheelBase;
  engine::Vector3 euler = self.EulerAngles();
  float yaw = euler.y + glm::degrees(yawRate * dt);
  const float r = glm::radians(yaw);
  const engine::Vector3 forward(std::sin(r), 0.0f, std::cos(r));
  const engine::Vector3 right(forward.z, 0.0f, -forward.x);
  engine::Vector3 next = self.Position() + forward * (speed_ * dt);

  // Suspension: the four wheels find the ground; the body follows their average.
  const float halfBase = wheelBase * 0.5f, halfTrack = trackWidth * 0.5f;
  const engine::Vector3 wheels[4] = {next + forward * halfBase - right * halfTrack,
                                     next + forward * halfBase + right * halfTrack,
                                     next - forward * halfBase - right * halfTrack,
                                     next - forward * halfBase + right * halfTrack};
  float ground[4];
  int found = 0;
  float sum = 0.0f;
  for (int i = 0; i < 4; ++i) {
    ground[i] = next.y - rideHeight - kProbeLength;
    if (Probe(wheels[i], ground[i])) {
      ++found;
      sum += ground[i];
    }
  }
  float pitch = 0.0f;
  verticalSpeed_ -= gravity * dt;
  const float fallen = next.y + verticalSpeed_ * dt;
  if (found > 0 && fallen <= sum / static_cast<float>(found) + rideHeight + 0.05f) {
    next.y = sum / static_cast<float>(found) + rideHeight;
    verticalSpeed_ = 0.0f;
    grounded_ = true;
    if (found == 4) {
      const float front = (ground[0] + ground[1]) * 0.5f, back = (ground[2] + ground[3]) * 0.5f;
      pitch = -glm::degrees(std::atan2(front - back, wheelBase));
    }
  } else {
    next.y = fallen;
    grounded_ = false;
    pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
  }
  self.SetPosition(next);
  self.SetEulerAngles(engine::Vector3(pitch, yaw, 0.0f));
}

}  // namespace kits

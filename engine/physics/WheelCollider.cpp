#include "engine/physics/WheelCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

std::unique_ptr<btCollisionShape> WheelCollider::BuildShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
}

Vector3 WheelCollider::LocalClosestPoint(const Vector3& local, const Vector3& /*scale*/) const {
  const float d = glm::length(local);
  return d <= radius ? local : local * (radius / d);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::OnPhysicsStep() {
  grounded_ = false;
  Rigidbody* body = AttachedRigidbody();
  if (body == nullptr || body->IsKinematic() || !body->IsRegistered()) {
    // Not probing while code moves the body: the first probe after it (like a new wheel's
    // first) starts the damper from the spring it finds, not from fully out, which would kick
    // a car put down or handed over at its ride height into the air.
    lastCompression_ = -1.0f;
    return;
  }
  const float dt = Time::DeltaTime();
  const Transform& t = GetTransform();
  const Vector3 up = body->GetTransform().Up();
  const Vector3 top = t.Position() + t.Rotation() * Center();
  const float reach = suspensionDistance + radius;

  // Nearest ground below that is not part of this vehicle. The ray starts a wheel's radius above
  // the mount: after a hard landing the mount can sit below the ground's surface, and a ray from
  // inside the ground would miss it and leave the car stuck on its belly.
  const float margin = radius;
  const RaycastHit* ground = nullptr;
  const std::vector<RaycastHit> hits = Physics::RaycastAll(top + up * margin, -up, reach + margin,
                                                           LayerMasks::kDefaultRaycast, QueryTriggers::Ignore);
  for (const RaycastHit& h : hits) {
    if (h.rigidbody == body) continue;
    if (ground == nullptr || h.distance < ground->distance) ground = &h;
  }
  if (ground == nullptr) {
    lastCompression_ = 0.0f;
    return;
  }

  const float distance = ground->distance - margin;  // from the mount; below zero when sunk
  const float compression = std::clamp((reach - distance) / std::max(suspensionDistance, 1e-3f), 0.0f, 1.0f);
  const float compressionSpeed =
      dt > 0.0f && lastCompression_ >= 0.0f ? (compression - lastCompression_) * suspensionDistance / dt : 0.0f;
  lastCompression_ = compression;
  const float load = std::max(0.0f, spring * compression * suspensionDistance + damper * compressionSpeed);

  // Drive and grip act in the ground plane at the contact.
  const Quaternion steer = glm::angleAxis(glm::radians(steerAngle), up);
  Vector3 forward = steer * body->GetTransform().Forward();
  forward = glm::normalize(forward - ground->normal * glm::dot(forward, ground->normal));
  const Vector3 side = glm::cross(ground->normal, forward);
  const Vector3 velocity = body->GetPointVelocity(ground->point);
  const float forwardSpeed = glm::dot(velocity, forward);
  const float sideSpeed = glm::dot(velocity, side);

  float drive = motorTorque / std::max(radius, 1e-3f);
  const float brake = brakeTorque / std::max(radius, 1e-3f);
  if (brake > 0.0f && std::abs(forwardSpeed) > 0.01f) drive -= std::copysign(brake, forwardSpeed);
  // Side grip takes out part of the sliding each step (all of it at once rocks the body),
  // limited by what the load can hold.
  const float grip = std::min(std::abs(sideSpeed) * body->Mass() * sidewaysStiffness / std::max(dt, 1e-3f) * 0.05f,
                              load * sidewaysStiffness);
  const Vector3 force = ground->normal * load + forward * drive - side * std::copysign(grip, sideSpeed);
  body->AddForceAtPosition(force, ground->point);

  grounded_ = true;
  // No tyre model: the wheel rolls without slipping forwards; sideways slip is the slide speed.
  hit_ = WheelHit{ground->point, ground->normal, ground->collider, load, 0.0f, sideSpeed};
  rpm_ = forwardSpeed / (2.0f * 3.14159265f * std::max(radius, 1e-3f)) * 60.0f;
}

}  // namespace engine

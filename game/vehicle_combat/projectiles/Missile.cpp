/*
 * Steers a missile toward the lead point of its locker's target and decides when it goes off. Each
 * frame the base OnFrame runs MovementUpdate, which turns the nose while the lock holds and then
 * lets the base move the missile along it; OnFrame then runs the proximity fuse and the lost-lock
 * check. The fuse remembers between frames whether the target was inside the trigger sphere, so
 * OnActivate must clear that memory before a pooled missile flies again.
 */
#include "game/vehicle_combat/projectiles/Missile.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Detonator.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/TargetLeader.h"

namespace tarsk::kestrel {

using radar::LockState;

// The base must run first: it fills the rigidbody and scanner handles that the lines below use.
void Missile::OnCreate() {
  RigidbodyProjectile::OnCreate();
  if (!targetLocker) targetLocker = Owner().GetComponent<radar::TargetLocker>();
  // The scanner must never report the missile's own body.
  if (CollisionScanner* scanner = collisionScanner.Get()) scanner->SetRigidbody(m_Rigidbody.Get());
  nearBuffer_.reserve(8);
}

// A stale inside flag would read as the target having just left and could set the missile off at
// launch; a stale triggered flag would keep the fuse dead.
void Missile::OnActivate() {
  RigidbodyProjectile::OnActivate();
  targetWasInsideTrigger = false;
  triggered = false;
}

float Missile::Range() const {
  const radar::TargetLocker* locker = targetLocker.Get();
  return locker != nullptr ? locker->LockingRange() : 0.0f;
}

// A null target is passed on, but the lock state is then left as it was.
void Missile::SetTarget(radar::Trackable* target) {
  radar::TargetLocker* locker = targetLocker.Get();
  if (locker == nullptr) return;
  locker->SetTarget(target);
  if (target != nullptr) locker->SetLockState(LockState::Locked);
}

void Missile::SetLockState(LockState state) {
  if (radar::TargetLocker* locker = targetLocker.Get()) locker->SetLockState(state);
  // Set whatever the state: a missile launched without a lock then detonates after noLockLifetime.
  locked = true;
}

// Without a body, or with a kinematic one, the object is moved along its nose at `speed`, so that
// stands in for the body's velocity.
engine::Vector3 Missile::OwnVelocity() const {
  if (const engine::Rigidbody* body = m_Rigidbody.Get(); body != nullptr && !body->IsKinematic()) {
    return body->Velocity();
  }
  return GetTransform().Forward() * speed;
}

void Missile::MovementUpdate() {
  if (Detonating()) return;
  radar::TargetLocker* locker = targetLocker.Get();
  radar::Trackable* target = locker != nullptr ? locker->Target() : nullptr;
  if (target != nullptr && locker->GetLockState() == LockState::Locked) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 aim =
        TargetLeader::GetLeadPosition(t.Position(), Speed(), target->GetTransform().Position(), target->Velocity());
    TurnToward(aim);
  }
  // Runs after the turn, because Speed propulsion sets the velocity along the new forward
  // direction.
  RigidbodyProjectile::MovementUpdate();
}

void Missile::TurnToward(const engine::Vector3& point) {
  engine::Transform& t = GetTransform();
  const engine::Vector3 local = t.InverseTransformDirection(point - t.Position());
  // A point on top of the missile gives no direction to turn to.
  if (glm::length(local) < 1e-5f) return;
  // Degrees the nose must turn: a positive pitch turns it down, a positive yaw to the right.
  const float horizontal = std::sqrt(local.x * local.x + local.z * local.z);
  // For a local direction of (0, 1, 1) the pitch error is -45, nose up; for (1, 0, 1) the yaw
  // error is +45, nose right.
  const float pitchError = -glm::degrees(std::atan2(local.y, horizontal));
  const float yawError = glm::degrees(std::atan2(local.x, local.z));
  // The integral counts only within 25 degrees of the aim, so a wide turn does not wind it up. It
  // must be set before SetError, which reads it.
  steeringPIDController.SetIntegralInfluence(engine::AngleDegrees(engine::kForward, local) < 25.0f ? 1.0f : 0.0f);
  // The rate passed is the negated error, not a difference between frames, so the net gain is the
  // proportional minus the derivative coefficient.
  steeringPIDController.SetError(0, pitchError, -pitchError);
  steeringPIDController.SetError(1, yawError, -yawError);
  steeringPIDController.SetError(2, 0.0f, 0.0f);
  const engine::Vector3 steering = glm::clamp(steeringPIDController.GetControlValues(), -1.0f, 1.0f);
  // At 180 degrees a second and a 0.02 s frame, full input turns 3.6 degrees.
  const float step = maxTurnRate * engine::Time::DeltaTime();
  t.Rotate(engine::Vector3(steering.x * step, steering.y * step, 0.0f), engine::Space::Self);
}

void Missile::OnFrame() {
  Projectile::OnFrame();
  if (!IsActiveAndEnabled()) return;  // expired this frame
  CheckTrigger();
  radar::TargetLocker* locker = targetLocker.Get();
  const bool guided = locker != nullptr && locker->GetLockState() == LockState::Locked;
  if (!guided && locked) {
    // Cleared so that the delayed detonation is requested once, not again on each unguided frame.
    locked = false;
    if (Detonator* d = detonator.Get()) d->Detonate(noLockLifetime);
  }
}

void Missile::Trigger() {
  triggered = true;
  Detonate();
}

float Missile::GetClosestDistanceToTarget(float timeProjection, const engine::Collider& targetCollider) const {
  const radar::TargetLocker* locker = targetLocker.Get();
  const radar::Trackable* target = locker != nullptr ? locker->Target() : nullptr;
  const engine::Vector3 targetVelocity = target != nullptr ? target->Velocity() : engine::Vector3(0.0f);
  const engine::Vector3 position = GetTransform().Position();
  const engine::Vector3 point = position + (targetVelocity - OwnVelocity()) * timeProjection;
  return glm::length(targetCollider.ClosestPoint(point) - position);
}

void Missile::CheckTrigger() {
  if (triggered) return;
  radar::TargetLocker* locker = targetLocker.Get();
  radar::Trackable* target = locker != nullptr ? locker->Target() : nullptr;
  if (target == nullptr) return;
  const CollisionScanner* scanner = collisionScanner.Get();
  const engine::LayerMask mask = scanner != nullptr ? scanner->HitMask() : engine::LayerMasks::kDefaultRaycast;
  const engine::Vector3 position = GetTransform().Position();
  engine::Physics::OverlapSphere(position, triggerDistance, nearBuffer_, mask);
  const float dt = engine::Time::DeltaTime();
  const engine::Vector3 targetPosition = target->GetTransform().Position();
  const engine::Vector3 targetVelocity = target->Velocity();
  const engine::Vector3 ownVelocity = OwnVelocity();
  bool inside = false;
  for (engine::Collider* collider : nearBuffer_) {
    const engine::Rigidbody* body = collider->AttachedRigidbody();
    // Matching the body's owner lets several colliders of the target count, while other objects in
    // the sphere are passed over.
    if (body == nullptr || &body->Owner() != &target->Owner()) continue;
    if (triggerMode == TargetProximityTriggerMode::OnTargetInRange) {
      Trigger();
      return;
    }
    const float closestNow = GetClosestDistanceToTarget(0.0f, *collider);
    const float closestNext = GetClosestDistanceToTarget(dt, *collider);
    const float separationNow = glm::length(targetPosition - position);
    const float separationNext = glm::length((targetPosition + targetVelocity * dt) - (position + ownVelocity * dt));
    // Fires only when the centres have stopped closing and the projected collider distance grows
    // by over 0.01. Closing at 100 m/s on a still target 10 m ahead, a 0.02 s step gives 10 to 8,
    // so it holds.
    if (separationNext >= separationNow && closestNext - closestNow > 0.01f) {
      Trigger();
      return;
    }
    inside = true;
  }
  // Catches a target that left the sphere between two frames without the test above firing.
  if (!inside && targetWasInsideTrigger) {
    Trigger();
    return;
  }
  targetWasInsideTrigger = inside;
}

}  // namespace tarsk::kestrel

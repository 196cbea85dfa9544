/*
 * Moves a projectile through its physics body. Speed propulsion rewrites the body's velocity each
 * frame, while Force propulsion pushes it on physics steps; both stop once detonation begins. A
 * hit can leave the body kinematic, and activation undoes that for the next flight.
 */
#include "game/vehicle_combat/projectiles/RigidbodyProjectile.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

void RigidbodyProjectile::OnCreate() {
  if (!m_Rigidbody) m_Rigidbody = Owner().GetComponent<engine::Rigidbody>();
  Projectile::OnCreate();
}

void RigidbodyProjectile::OnActivate() {
  Projectile::OnActivate();
  if (engine::Rigidbody* body = m_Rigidbody.Get()) {
    // Must come before the velocities are set, because a kinematic body is not driven by them.
    SetRigidbodyNonKinematic();
    body->SetVelocity(GetTransform().Forward() * speed);
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
}

float RigidbodyProjectile::Speed() const {
  const engine::Rigidbody* body = m_Rigidbody.Get();
  if (propulsionType != ProjectilePropulsionType::Force || body == nullptr) return speed;
  // A force of 500 on mass 1 with drag 5 settles at 100.
  return force / body->Mass() / body->Drag();  // IEEE: drag 0 gives +inf on purpose
}

// Under Speed propulsion the next MovementUpdate replaces the sum.
void RigidbodyProjectile::AddVelocity(const engine::Vector3& velocity) {
  if (engine::Rigidbody* body = m_Rigidbody.Get()) body->SetVelocity(body->Velocity() + velocity);
}

void RigidbodyProjectile::OnCollision(const engine::RaycastHit& hit) {
  Projectile::OnCollision(hit);
  if (setKinematicOnCollision) SetRigidbodyKinematic();
}

void RigidbodyProjectile::MovementUpdate() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (body == nullptr || body->IsKinematic()) {
    // Nothing else carries the shot here, so the object itself is moved; Force propulsion has no
    // such fallback.
    if (propulsionType == ProjectilePropulsionType::Speed) Projectile::MovementUpdate();
    return;
  }
  // With a body, the body carries the shot: moving the object as well would fly it at twice
  // its speed.
  if (propulsionType == ProjectilePropulsionType::Speed && !Detonating()) {
    // Set anew each frame so that the flight follows any turn of the nose.
    body->SetVelocity(GetTransform().Forward() * speed);
  }
}

void RigidbodyProjectile::MovementFixedUpdate() {
  if (propulsionType != ProjectilePropulsionType::Force || Detonating()) return;
  if (engine::Rigidbody* body = m_Rigidbody.Get()) body->AddRelativeForce(engine::Vector3(0.0f, 0.0f, force));
}

void RigidbodyProjectile::SetRigidbodyKinematic() {
  if (engine::Rigidbody* body = m_Rigidbody.Get(); body != nullptr && !body->IsKinematic()) body->SetKinematic(true);
}

void RigidbodyProjectile::SetRigidbodyNonKinematic() {
  if (engine::Rigidbody* body = m_Rigidbody.Get(); body != nullptr && body->IsKinematic()) body->SetKinematic(false);
}

}  // namespace tarsk::kestrel

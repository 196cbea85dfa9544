/*
 * Keeps a body's settings and passes them to its Bullet body while one exists. Setters store the
 * value and then call an Apply method, which returns early without a Bullet body; registration and
 * rebuilding in the physics world push the stored settings again. Velocities are read from Bullet
 * while registered and from the stored fields otherwise. Forces and torques need a registered,
 * non-kinematic body and are dropped without one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Our drag shrinks velocity by 1 / (1 + drag * dt) per step; Bullet's damping multiplies it
// by (1 - damping)^dt. This is the damping that gives the same step.
btScalar BulletDamping(float drag, double step) {
  if (drag <= 0.0f || step <= 0.0) return 0.0f;
  double perStep = 1.0 / (1.0 + static_cast<double>(drag) * step);
  // Raising the per-step factor to 1 / step cancels Bullet's own exponent. Drag 1 at a step of
  // 0.02 gives 1 / 1.02 = 0.9804 per step, to the 50th power about 0.37, so damping is about 0.63;
  // Bullet's 0.37^0.02 is 0.98 again.
  double damping = 1.0 - std::pow(perStep, 1.0 / step);
  return static_cast<btScalar>(std::clamp(damping, 0.0, 1.0));
}

double StepLength() {
  // Damping is only right for the step it was computed with, so the world's actual step length
  // wins over the default.
  if (PhysicsWorld* world = PhysicsWorld::Find()) return world->GetImpl().stepLength;
  return TimeState::kFixedStep;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (body_ != nullptr) {
    // Find instead of Current, because a missing world must not be a check failure during
    // teardown.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
  }
}

void Rigidbody::OnActivate() { PhysicsWorld::Current().Register(*this); }

void Rigidbody::OnDeactivate() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  // Set before the calls below, since SetAngularVelocity and ApplyMassAndInertia both branch on
  // it.
  kinematic_ = kinematic;
  if (body_ == nullptr) return;
  int flags = body_->getCollisionFlags();
  flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT) : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  body_->setCollisionFlags(flags);
  if (kinematic) {
    // Held where it is: from now on its velocity is that of the moves code gives it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    // Released, it carries on at the speed of its last move (none if it was held still), so
    // a car handed over from scripted driving rolls on instead of stopping dead.
    SetAngularVelocity(AngularVelocity());  // within the spin cap
  }
  // The next move is measured from here, not from where the body was before the switch.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  // Mass comes before Reinsert, because a zero mass marks the body static in Bullet and insertion
  // looks at that flag.
  ApplyMassAndInertia();
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Reinsert(*this);
  // Reinsert does nothing for a body not yet in the world, so activation is applied here as well.
  ApplyActivation();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplyFactors();
}

Vector3 Rigidbody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  // A kinematic body's velocity in Bullet comes from its moves, so it isn't overwritten here.
  if (body_ == nullptr || kinematic_) return;
  body_->setLinearVelocity(ToBt(velocity));
  if (velocity != Vector3(0.0f)) body_->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  Vector3 v = velocity;
  float length = glm::length(v);
  // Scales the spin down to the cap and keeps its axis: with a cap of 7, (0,14,0) becomes (0,7,0).
  // The test for a positive length avoids dividing by zero.
  if (length > maxAngularVelocity_ && length > 0.0f) v *= maxAngularVelocity_ / length;
  angularVelocity_ = v;
  if (body_ == nullptr || kinematic_) return;
  body_->setAngularVelocity(ToBt(v));
  if (v != Vector3(0.0f)) body_->activate(true);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f); }

void Rigidbody::SetMass(float mass) {
  // Kept above zero because Bullet takes a mass of zero to mean a static body.
  mass_ = std::max(mass, 1e-7f);
  ApplyMassAndInertia();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  ApplyDamping();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplyGravitySetting();
}

void Rigidbody::SetCanSleep(bool canSleep) {
  canSleep_ = canSleep;
  ApplyActivation();
}

bool Rigidbody::IsSleeping() const { return body_ != nullptr && !kinematic_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
  if (body_ != nullptr) body_->activate(true);
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::SetPosition(const Vector3& position) {
  // The transform comes first: Teleport receives only the body, not the new pose.
  GetTransform().SetPosition(position);
  if (PhysicsWorld* world = PhysicsWorld::Find(); world != nullptr && body_ != nullptr) world->Teleport(*this);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  GetTransform().SetRotation(rotation);
  if (PhysicsWorld* world = PhysicsWorld::Find(); world != nullptr && body_ != nullptr) world->Teleport(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (body_ == nullptr || kinematic_) return;
  body_->activate(true);
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides the force by the mass again: for an acceleration of 3 and mass 4, a force
      // of 12 gives back 3.
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // setLinearVelocity ignores the linear factor, so frozen axes are masked out here; the force
      // and impulse calls apply it themselves.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

// Finds the torque that produces a given angular acceleration. The inertia is diagonal only in the
// body's own axes, so the vector is turned into them, divided by the inverse inertia and turned
// back; an inverse of 0.5 and an acceleration of 3 give 6. An axis with zero inverse inertia can't
// be turned and gets no torque. Needs a Bullet body, which AddTorque checks.
Vector3 Rigidbody::TorqueForAcceleration(const Vector3& alpha) const {
  const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
  btVector3 local = basis.transpose() * ToBt(alpha);
  const btVector3& inv = body_->getInvInertiaDiagLocal();
  for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0.0f ? local[i] / inv[i] : 0.0f;
  return FromBt(basis * local);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (body_ == nullptr || kinematic_) return;
  body_->activate(true);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(ToBt(torque));
      break;
    case ForceMode::Acceleration:
      body_->applyTorque(ToBt(TorqueForAcceleration(torque)));
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::VelocityChange:
      // Goes through SetAngularVelocity so that the spin cap holds, with frozen axes masked out
      // first.
      SetAngularVelocity(AngularVelocity() + torque * FromBt(body_->getAngularFactor()));
      break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (body_ == nullptr || kinematic_) return;
  body_->activate(true);
  // Bullet wants the point as a world-space offset from the centre of mass; the farther the
  // force's line passes from it, the more spin results.
  const btVector3 rel = ToBt(position) - body_->getCenterOfMassPosition();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * mass_, rel);
      break;
  }
}

// Linear velocity plus the spin's share at that point: a body turning in place at 2 rad/s about y
// moves a point 3 units along x at (0,0,-6). Without a Bullet body the spin is left out.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (body_ == nullptr) return velocity_;
  return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::ApplyMassAndInertia() {
  if (body_ == nullptr) return;
  if (kinematic_) {
    // Zero mass keeps forces and contacts from pushing a kinematic body; mass_ keeps the real
    // value for its release.
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (colliders_.empty()) {
      // A solid ball has 2/5 * m * r^2, which for a radius of 0.5 is 0.1 * m.
      inertia = btVector3(1, 1, 1) * (0.1f * mass_);  // a half-metre ball stands in for no shape
    } else {
      body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    }
    body_->setMassProps(mass_, inertia);
  }
  // Refreshes the world-space inertia, which torque impulses use, from the new local values.
  body_->updateInertiaTensor();
  // Both follow the mass, because Bullet combines it with the linear factor and with gravity.
  ApplyFactors();
  ApplyGravitySetting();
}

void Rigidbody::ApplyDamping() {
  if (body_ == nullptr) return;
  const double step = StepLength();
  body_->setDamping(BulletDamping(drag_, step), BulletDamping(angularDrag_, step));
}

void Rigidbody::ApplyFactors() {
  if (body_ == nullptr) return;
  using C = RigidbodyConstraints;
  // A factor of 0 cancels forces and impulses along a frozen axis and 1 lets them through.
  auto axis = [&](C flag) { return HasConstraint(constraints_, flag) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(axis(C::FreezePositionX), axis(C::FreezePositionY), axis(C::FreezePositionZ)));
  body_->setAngularFactor(btVector3(axis(C::FreezeRotationX), axis(C::FreezeRotationY), axis(C::FreezeRotationZ)));
}

void Rigidbody::ApplyGravitySetting() {
  if (body_ == nullptr) return;
  int flags = body_->getFlags();
  PhysicsWorld* world = PhysicsWorld::Find();
  if (useGravity_ && world != nullptr) {
    body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBt(world->Gravity()));
  } else {
    // The flag stops Bullet from giving this body the world's gravity on insertion or when that
    // gravity changes.
    body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::ApplyActivation() {
  if (body_ == nullptr) return;
  body_->setSleepingThresholds(kSleepSpeed, kSleepAngularSpeed);
  if (kinematic_ || !canSleep_) {
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // An ordinary state change is ignored while deactivation is disabled, so the state has to be
    // forced before the body can sleep again.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
}

}  // namespace engine

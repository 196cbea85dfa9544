/*
 * Stores a collider's settings and keeps the physics world in step with them. Activation registers
 * it, deactivation or destruction takes it out, and size or offset changes reach the world through
 * ShapeChanged(), which does nothing while unregistered.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (registered_) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
  }
}

void Collider::OnActivate() { PhysicsWorld::Current().Register(*this); }

void Collider::OnDeactivate() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  if (!registered_) {
    isTrigger_ = trigger;
    return;
  }
  // A trigger and a solid collider live in different places: re-register.
  PhysicsWorld& world = PhysicsWorld::Current();
  // The flag flips between the two calls, so Unregister() still sees the role the collider was
  // registered with.
  world.Unregister(*this);
  isTrigger_ = trigger;
  world.Register(*this);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  if (object_ != nullptr) object_->setFriction(friction);
  // A joined collider has no object of its own to carry the value, so its body's shape is rebuilt
  // instead.
  if (joined_) ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (object_ != nullptr) object_->setRestitution(bounciness);
  if (joined_) ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (registered_) return body_;
  return Owner().GetComponentInParent<Rigidbody>();
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  const Transform& t = GetTransform();
  const Vector3 scale = glm::abs(t.LossyScale());
  const Quaternion rot = t.Rotation();
  // The offset scales with the object before it is rotated: center_ (1, 0, 0) at scale 2 lies 2
  // units along the rotated x axis.
  const Vector3 centre = t.Position() + rot * (center_ * scale);
  const Vector3 local = glm::inverse(rot) * (position - centre);
  return centre + rot * LocalClosestPoint(local, scale);
}

void Collider::ShapeChanged() {
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RebuildShape(*this);
}

}  // namespace engine

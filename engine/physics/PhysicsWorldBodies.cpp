/*
 * Puts rigid bodies into the Bullet world, takes them out and rebuilds their shapes. Register
 * creates the Bullet body, claims its colliders and queues it in dirtyBodies; ResolveDirtyBodies
 * later has RebuildBody assemble the shape and make the first insertion. Unregister undoes this
 * and hands the colliders on. inWorld_ records insertion and shapeDirty_ a queued rebuild, so both
 * flags must change together with the world and the queue.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

// The physics world's bodies: joining and leaving the world, and rebuilding a body when its
// colliders or settings change.
namespace engine {

using bullet::FromBt;
using bullet::ToBt;

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.body_ != nullptr) return;
  b.compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kBodyTag);
  Transform& t = b.GetTransform();
  b.seenPosition_ = t.Position();
  b.seenRotation_ = t.Rotation();
  b.seenChange_ = t.ChangeCount();
  impl_->Watch(b);
  b.body_->setWorldTransform(ToBt(b.seenPosition_, b.seenRotation_));
  // Bullet derives a kinematic body's velocity from this pose and the next, so leaving it at the
  // constructor's default would make the first step look like a huge move.
  b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
  if (b.kinematic_) b.body_->setCollisionFlags(b.body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  b.body_->setLinearVelocity(ToBt(b.velocity_));
  b.body_->setAngularVelocity(ToBt(b.angularVelocity_));
  b.slot_ = impl_->bodies.size();
  impl_->bodies.push_back(&b);

  // Colliders at and below the body that now belong to it.
  std::vector<Collider*> mine;
  b.Owner().VisitSubtree(false, [&](const SceneObject& o) {
    for (Collider* c : o.GetComponents<Collider>()) {
      if (c->registered_ && c->body_ != &b && FindBodyFor(*c) == &b) mine.push_back(c);
    }
    return true;
  });
  // Collected first and moved afterwards, so Detach and Attach don't run in the middle of the
  // subtree walk.
  for (Collider* c : mine) {
    Detach(*c);
    Attach(*c, &b);
  }
  if (!b.shapeDirty_) {
    b.shapeDirty_ = true;
    impl_->dirtyBodies.push_back(&b);
  }
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.body_ == nullptr) return;
  // Saved before the Bullet body goes, so that a later Register can start the new one at the same
  // speed.
  b.velocity_ = FromBt(b.body_->getLinearVelocity());
  b.angularVelocity_ = FromBt(b.body_->getAngularVelocity());
  RemoveBodyFromWorld(b);
  // The queue holds raw pointers; an entry left behind could dangle once the component is
  // destroyed.
  impl_->dirtyBodies.erase(std::remove(impl_->dirtyBodies.begin(), impl_->dirtyBodies.end(), &b),
                           impl_->dirtyBodies.end());
  b.shapeDirty_ = false;
  SwapRemove(impl_->bodies, b);
  impl_->Unwatch(b);

  // A copy, because the body's own lists are cleared before the colliders are attached again.
  std::vector<Collider*> orphans = b.colliders_;
  orphans.insert(orphans.end(), b.followers_.begin(), b.followers_.end());
  for (Collider* c : b.followers_) RemoveStandalone(*c);
  for (Collider* c : orphans) {
    c->body_ = nullptr;
    c->joined_ = false;
  }
  b.colliders_.clear();
  b.soleCollider_ = nullptr;
  b.followers_.clear();
  // The body points at the compound, so it goes first.
  b.body_.reset();
  b.compound_.reset();
  // Their contacts carry on: the same colliders, now static or on an outer body.
  for (Collider* c : orphans) Attach(*c, FindBodyFor(*c));
}

void PhysicsWorld::Reinsert(Rigidbody& b) {
  // A body still waiting for its first rebuild needs nothing here: RebuildBody reads the current
  // settings when it inserts it.
  if (!b.inWorld_) return;
  RemoveBodyFromWorld(b);
  b.group_ = GroupOf(b.Owner().Layer());
  impl_->world.addRigidBody(b.body_.get(), b.group_, MaskOf(b.Owner().Layer()));
  b.inWorld_ = true;
  b.ApplyGravitySetting();
  b.ApplyActivation();
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& b) {
  if (!b.inWorld_) return;
  impl_->world.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
}

void PhysicsWorld::ResolveDirtyBodies() {
  if (impl_->dirtyBodies.empty()) return;
  std::vector<Rigidbody*> dirty;
  // Swapped out so that a body queued during a rebuild lands in the fresh list and doesn't disturb
  // this loop.
  dirty.swap(impl_->dirtyBodies);
  for (Rigidbody* b : dirty) {
    if (b->shapeDirty_ && b->body_ != nullptr) RebuildBody(*b);
  }
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  if (b.body_ == nullptr) return;
  RemoveBodyFromWorld(b);
  b.shapeDirty_ = false;

  auto compound = std::make_unique<btCompoundShape>(false);
  btCollisionShape* shape = compound.get();
  const Transform& bt = b.GetTransform();
  const Vector3 bodyPosition = bt.Position();
  const Quaternion bodyInverse = glm::inverse(bt.Rotation());
  if (b.colliders_.size() == 1 && &b.colliders_[0]->Owner() == &b.Owner() &&
      b.colliders_[0]->center_ == Vector3(0.0f)) {
    shape = b.colliders_[0]->shape_.get();  // the common case needs no compound
  } else {
    for (Collider* c : b.colliders_) {
      const Transform& ct = c->GetTransform();
      Quaternion rot = bodyInverse * ct.Rotation();
      // The child pose is relative to the body. With an unrotated body at (10,0,0), an unrotated
      // collider at (12,0,0), centre (0,1,0) and scale 2, the child sits at (2,2,0).
      Vector3 pos = bodyInverse * (ct.Position() - bodyPosition) + rot * (c->center_ * c->shapeScale_);
      compound->addChildShape(ToBt(pos, rot), c->shape_.get());
    }
  }
  b.soleCollider_ = b.colliders_.size() == 1 ? b.colliders_[0] : nullptr;
  b.body_->setCollisionShape(shape);
  b.compound_ = std::move(compound);  // after the body lets go of the old one
  // Bullet has one friction and bounce per body, so the first collider decides; with no colliders
  // the previous values stay.
  if (!b.colliders_.empty()) {
    b.body_->setFriction(b.colliders_[0]->friction_);
    b.body_->setRestitution(b.colliders_[0]->bounciness_);
  }
  b.ApplyMassAndInertia();
  b.ApplyDamping();
  b.ApplyFactors();

  b.group_ = GroupOf(b.Owner().Layer());
  impl_->world.addRigidBody(b.body_.get(), b.group_, MaskOf(b.Owner().Layer()));
  b.inWorld_ = true;
  // After insertion, since addRigidBody can give the body the world's gravity.
  b.ApplyGravitySetting();
  b.ApplyActivation();
}

}  // namespace engine

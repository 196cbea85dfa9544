#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

Vector3 AbsScale(const Transform& t) { return glm::abs(t.LossyScale()); }

// A standalone collider sits at its object's pose plus its scaled centre.
btTransform StandalonePose(const Vector3& position, const Quaternion& rotation, const Vector3& scaledCenter) {
  return ToBt(position + rotation * scaledCenter, rotation);
}

void Erase(std::vector<Collider*>& list, const Collider* c) {
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object == nullptr) return nullptr;
  switch (object->getUserIndex()) {
    case kStandaloneTag:
      return static_cast<Collider*>(object->getUserPointer());
    case kBodyTag: {
      const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
      if (body->soleCollider_ != nullptr) return body->soleCollider_;
      const auto& colliders = body->colliders_;
      if (colliders.empty()) return nullptr;
      if (colliders.size() > 1 && childIndex >= 0 && static_cast<std::size_t>(childIndex) < colliders.size()) {
        return colliders[static_cast<std::size_t>(childIndex)];
      }
      return colliders.front();
    }
    default:
      return nullptr;
  }
}

Rigidbody* BodyOf(const btCollisionObject* object) {
  if (object == nullptr) return nullptr;
  if (object->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(object->getUserPointer());
  if (object->getUserIndex() == kStandaloneTag) {
    return static_cast<Collider*>(object->getUserPointer())->AttachedRigidbody();
  }
  return nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // A step refreshes the bounds of awake objects only. Whatever moves is awake (moved
  // colliders turn kinematic, moved bodies are woken), so fixed colliders and sleeping
  // bodies cost nothing per step; their bounds change only when their pose or shape does.
  impl_->world.setForceUpdateAllAabbs(false);
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty by now: scenes unload before systems go. Let go of whatever is left.
  for (Collider* c : impl_->standalone) {
    impl_->Unwatch(*c);
    impl_->world.removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->slot_ = kNoSlot;
    c->registered_ = false;
    c->body_ = nullptr;
    c->joined_ = false;
    c->touching_.clear();
  }
  for (Rigidbody* b : impl_->bodies) {
    for (Collider* c : b->colliders_) {
      c->registered_ = false;
      c->body_ = nullptr;
      c->joined_ = false;
      c->touching_.clear();
    }
    b->colliders_.clear();
    b->followers_.clear();
    impl_->Unwatch(*b);
    if (b->inWorld_) impl_->world.removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    b->body_.reset();
    b->compound_.reset();
    b->slot_ = kNoSlot;
  }
}

PhysicsWorld* PhysicsWorld::Find() {
  return Runtime::HasCurrent() ? Runtime::Current().GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().System<PhysicsWorld>(); }

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->world.setGravity(ToBt(gravity));
  // Bullet only updates awake bodies, and a body resting under the old pull must feel the new.
  for (Rigidbody* b : impl_->bodies) {
    b->ApplyGravitySetting();
    if (!b->kinematic_ && b->body_ != nullptr) b->body_->activate(true);
  }
}

bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }
std::uint64_t PhysicsWorld::StepCount() const { return impl_->steps; }
std::size_t PhysicsWorld::ContactPairCount() const { return impl_->contacts.PairCount(); }

void PhysicsWorld::OnWorldStep(double step) {
  if (step != impl_->stepLength) {
    impl_->stepLength = step;
    for (Rigidbody* b : impl_->bodies) b->ApplyDamping();
  }
  ResolveDirtyBodies();
  SyncFromTransforms(false);  // the step refreshes the bounds of whatever is awake
  const auto dt = static_cast<btScalar>(step);
  impl_->world.stepSimulation(dt, 1, dt);
  ++impl_->steps;
  WriteBack();
  impl_->contacts.Update(impl_->dispatcher);
}

void PhysicsWorld::SyncTransforms() {
  ResolveDirtyBodies();
  SyncFromTransforms(true);
}

void PhysicsWorld::Teleport(Rigidbody& b) {
  if (!b.inWorld_) return;
  const Transform& t = b.GetTransform();
  b.seenPosition_ = t.Position();
  b.seenRotation_ = t.Rotation();
  b.seenChange_ = t.ChangeCount();
  const btTransform pose = ToBt(b.seenPosition_, b.seenRotation_);
  b.body_->setWorldTransform(pose);
  if (!b.kinematic_) {
    b.body_->setInterpolationWorldTransform(pose);
    b.body_->activate(true);
  }
  impl_->world.updateSingleAabb(b.body_.get());
}

void PhysicsWorld::PrepareQueries() {
  if (!impl_->dirtyBodies.empty()) ResolveDirtyBodies();
}

// ---- registration ----

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const auto& c : t->Owner().Components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      if (body != nullptr && body->body_ != nullptr) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::Register(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.shapeScale_ = AbsScale(c.GetTransform());
  c.shape_ = c.BuildShape(c.shapeScale_);
  Attach(c, FindBodyFor(c));
}

void PhysicsWorld::Unregister(Collider& c) {
  if (!c.registered_) return;
  // Bodies asleep on it would hang in the air.
  WakeTouching(c);
  // Take the exits first, deliver them once the collider is out of the world.
  std::vector<ContactTracker::Event> exits = impl_->contacts.TakeExits(c);
  Detach(c);
  c.registered_ = false;
  c.shape_.reset();
  impl_->contacts.Deliver(std::move(exits));
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
  c.body_ = body;
  if (body != nullptr && c.JoinsBody()) {
    c.joined_ = true;
    body->colliders_.push_back(&c);
    if (!body->shapeDirty_) {
      body->shapeDirty_ = true;
      impl_->dirtyBodies.push_back(body);
    }
    return;
  }
  c.joined_ = false;
  AddStandalone(c);
  if (body != nullptr) body->followers_.push_back(&c);
}

void PhysicsWorld::Detach(Collider& c) {
  Rigidbody* body = c.body_;
  if (c.joined_) {
    Erase(body->colliders_, &c);
    c.joined_ = false;
    c.body_ = nullptr;
    // At once: the body's shape must not keep pointing at this collider's shape.
    RebuildBody(*body);
    return;
  }
  RemoveStandalone(c);
  if (body != nullptr) Erase(body->followers_, &c);
  c.body_ = nullptr;
}

void PhysicsWorld::AddStandalone(Collider& c) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserPointer(&c);
  object->setUserIndex(kStandaloneTag);
  object->setFriction(c.friction_);
  object->setRestitution(c.bounciness_);
  int flags = 0;
  if (!c.HasContactResponse()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.kinematic_ = c.body_ != nullptr || c.MovesByItself();
  flags |= c.kinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  object->setCollisionFlags(flags);
  // Static objects sleep so Bullet never pairs them with each other.
  object->forceActivationState(c.kinematic_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);

  Transform& t = c.GetTransform();
  c.seenPosition_ = t.Position();
  c.seenRotation_ = t.Rotation();
  impl_->Watch(c);
  object->setWorldTransform(StandalonePose(c.seenPosition_, c.seenRotation_, c.center_ * c.shapeScale_));
  if (c.body_ != nullptr && c.body_->body_ != nullptr) object->setIgnoreCollisionCheck(c.body_->body_.get(), true);

  c.group_ = GroupOf(c.Owner().Layer());
  impl_->world.addCollisionObject(object.get(), c.group_, MaskOf(c.Owner().Layer()));
  c.object_ = std::move(object);
  c.slot_ = impl_->standalone.size();
  impl_->standalone.push_back(&c);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  if (c.object_ == nullptr) return;
  impl_->Unwatch(c);
  impl_->world.removeCollisionObject(c.object_.get());
  c.object_.reset();
  SwapRemove(impl_->standalone, c);
}

void PhysicsWorld::PlaceStandalone(Collider& c) {
  if (c.object_ == nullptr) return;
  Transform& t = c.GetTransform();
  c.seenPosition_ = t.Position();
  c.seenRotation_ = t.Rotation();
  c.object_->setWorldTransform(StandalonePose(c.seenPosition_, c.seenRotation_, c.center_ * c.shapeScale_));
  impl_->world.updateSingleAabb(c.object_.get());
}

void PhysicsWorld::WakeTouching(Collider& c) {
  for (Collider* partner : c.touching_) {
    Rigidbody* body = partner->body_;
    if (body != nullptr && body->body_ != nullptr && !body->kinematic_) body->body_->activate(true);
  }
}

void PhysicsWorld::RebuildShape(Collider& c) {
  if (!c.registered_) return;
  WakeTouching(c);  // a shrunk support must not leave bodies resting on nothing
  std::unique_ptr<btCollisionShape> old = std::move(c.shape_);  // alive until Bullet lets go
  c.shapeScale_ = AbsScale(c.GetTransform());
  c.shape_ = c.BuildShape(c.shapeScale_);
  if (c.joined_) {
    RebuildBody(*c.body_);
  } else if (c.object_ != nullptr) {
    c.object_->setCollisionShape(c.shape_.get());
    if (btBroadphaseProxy* proxy = c.object_->getBroadphaseHandle()) {
      impl_->world.getPairCache()->cleanProxyFromPairs(proxy, &impl_->dispatcher);
    }
    PlaceStandalone(c);
  }
}

// ---- per step ----

void PhysicsWorld::SyncFromTransforms(bool updateBounds) {
  for (Rigidbody* b : impl_->bodies) {
    if (b->inWorld_) b->preStepVelocity_ = FromBt(b->body_->getLinearVelocity());
  }
  // Only what moved (or changed layer) since the last sync: the standalone colliders and
  // bodies that watch the moved transforms.
  impl_->moved.Take(impl_->movedTaken);
  for (Transform* t : impl_->movedTaken) {
    auto it = impl_->mirrors.find(t);
    if (it == impl_->mirrors.end()) continue;
    for (Collider* c : it->second.colliders) {
      if (c->object_ != nullptr) SyncStandalone(*c, updateBounds);
    }
    for (Rigidbody* b : it->second.bodies) {
      if (b->inWorld_) SyncBody(*b, updateBounds);
    }
  }
}

void PhysicsWorld::SyncBody(Rigidbody& b, bool updateBounds) {
  btRigidBody& rb = *b.body_;
  const Transform& t = b.GetTransform();
  // Listed for the pose the last step wrote back (which the transform keeps normalised, so
  // reading it back need not match bit for bit): nothing to mirror.
  const bool moved = t.ChangeCount() != b.seenChange_;
  b.seenChange_ = t.ChangeCount();
  const Vector3 p = moved ? t.Position() : b.seenPosition_;
  const Quaternion q = moved ? t.Rotation() : b.seenRotation_;
  if (p != b.seenPosition_ || q != b.seenRotation_) {
    b.seenPosition_ = p;
    b.seenRotation_ = q;
    const btTransform pose = ToBt(p, q);
    // A kinematic body takes this as its next pose (Bullet derives its velocity from the
    // move); a dynamic one is teleported.
    rb.setWorldTransform(pose);
    if (!b.kinematic_) {
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
    }
    if (updateBounds) impl_->world.updateSingleAabb(&rb);
  }
  // Another layer: the broadphase pairs it anew (its pairs were made under the old one).
  if (GroupOf(b.Owner().Layer()) != b.group_) Reinsert(b);
}

void PhysicsWorld::SyncStandalone(Collider& c, bool updateBounds) {
  btCollisionObject& object = *c.object_;
  const Transform& t = c.GetTransform();
  const Vector3 p = t.Position();
  const Quaternion q = t.Rotation();
  if (p != c.seenPosition_ || q != c.seenRotation_) {
    c.seenPosition_ = p;
    c.seenRotation_ = q;
    if (!c.kinematic_) {
      // A static collider that moves is kinematic from now on.
      c.kinematic_ = true;
      int flags = object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
      object.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      object.forceActivationState(DISABLE_DEACTIVATION);
      impl_->world.StartsMoving(object);
    }
    WakeTouching(c);
    object.setWorldTransform(StandalonePose(p, q, c.center_ * c.shapeScale_));
    if (updateBounds) impl_->world.updateSingleAabb(&object);
  }
  const int layer = c.Owner().Layer();
  if (GroupOf(layer) != c.group_) {
    // Its pairs were made under the old layer: the broadphase pairs it anew.
    c.group_ = GroupOf(layer);
    WakeTouching(c);
    impl_->world.removeCollisionObject(&object);
    impl_->world.addCollisionObject(&object, c.group_, MaskOf(layer));
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : impl_->bodies) {
    if (!b->inWorld_ || b->kinematic_) continue;
    btRigidBody& rb = *b->body_;
    if (!rb.isActive()) continue;
    const btVector3 w = rb.getAngularVelocity();
    const btScalar max = b->maxAngularVelocity_;
    if (w.length2() > max * max) rb.setAngularVelocity(w * (max / w.length()));
    const btTransform& pose = rb.getWorldTransform();
    Transform& t = b->GetTransform();
    const Vector3 p = FromBt(pose.getOrigin());
    const Quaternion q = FromBt(pose.getRotation());
    t.SetPositionAndRotation(p, q);
    // What we wrote is what Bullet has: no need to read the pose back.
    b->seenPosition_ = p;
    b->seenRotation_ = q;
    b->seenChange_ = t.ChangeCount();
  }
}

}  // namespace engine

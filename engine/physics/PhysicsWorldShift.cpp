#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

// The physics side of a floating origin: objects carried across the world jump with it.
namespace engine {

using bullet::ToBt;

void PhysicsWorld::CarriedWithOrigin(SceneObject& root) {
  root.VisitSubtree(true, [&](const SceneObject& o) {
    for (Rigidbody* b : o.GetComponents<Rigidbody>()) {
      if (b->body_ == nullptr) continue;
      const Transform& t = b->GetTransform();
      const Vector3 p = t.Position();
      const Quaternion q = t.Rotation();
      // A kinematic body's velocity comes from its last pose and the next one, so the last pose
      // jumps by the same amount: the step after the shift moves it as the step before did.
      btTransform last = b->body_->getInterpolationWorldTransform();
      last.setOrigin(last.getOrigin() + ToBt(p - b->seenPosition_));
      b->body_->setWorldTransform(ToBt(p, q));
      b->body_->setInterpolationWorldTransform(last);
      b->seenPosition_ = p;
      b->seenRotation_ = q;
      b->seenChange_ = t.ChangeCount();
      if (b->inWorld_) impl_->world.updateSingleAabb(b->body_.get());
    }
    for (Collider* c : o.GetComponents<Collider>()) {
      if (c->object_ == nullptr) continue;
      // Placed without the "a fixed collider that moves turns kinematic" rule of a sync.
      const Transform& t = c->GetTransform();
      c->seenPosition_ = t.Position();
      c->seenRotation_ = t.Rotation();
      c->object_->setWorldTransform(
          ToBt(c->seenPosition_ + c->seenRotation_ * (c->center_ * c->shapeScale_), c->seenRotation_));
      impl_->world.updateSingleAabb(c->object_.get());
    }
    return true;
  });
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;

// A shape on a scene object. Registers with the physics world while active and enabled.
// Under a rigid body (on its object or below it) a solid collider becomes part of that body;
// without one it is static, and turns kinematic the first time its object moves. Triggers
// never push anything; they report enter, stay and exit. Switching a collider off or
// destroying it ends its contacts: each partner gets one exit.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local space.
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with (on its object or an ancestor); nullptr when static.
  Rigidbody* AttachedRigidbody() const;
  // Closest point on the collider to a world position; the position itself when inside.
  Vector3 ClosestPoint(const Vector3& position) const;
  // True while the world holds this collider.
  bool IsRegistered() const { return registered_; }

  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  // The Bullet shape, centred on the collider's origin, with the object's world scale baked in.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
  // Closest point in the shape's own frame (centred, scaled); the point itself when inside.
  virtual Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const = 0;
  // Subclasses call this after changing their size.
  void ShapeChanged();
  // Solid colliders merge into their body's shape; triggers, wheels and movers stay apart
  // and follow the body.
  virtual bool JoinsBody() const { return !isTrigger_; }
  // Movers and wheels only report triggers, never collisions.
  virtual bool ReportsCollisions() const { return true; }
  // Whether dynamic bodies bounce off it (wheels only probe the ground).
  virtual bool HasContactResponse() const { return !isTrigger_; }
  // Movers are moved by code from the start, so they are kinematic at once.
  virtual bool MovesByItself() const { return false; }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class ContactTracker;
  friend class CharacterMover;
  friend class WheelCollider;

  bool isTrigger_ = false;
  Vector3 center_{0.0f};
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;

  // World-side state, owned by PhysicsWorld.
  bool registered_ = false;
  Rigidbody* body_ = nullptr;    // attached body (joined or following)
  bool joined_ = false;          // part of body_'s shape
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // when standing alone
  Vector3 shapeScale_{1.0f};
  std::size_t slot_ = static_cast<std::size_t>(-1);  // index in the world's standalone list
  Vector3 seenPosition_{0.0f};
  Quaternion seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool kinematic_ = false;       // moved at least once: no longer treated as static
  int group_ = 0;
  std::vector<Collider*> touching_;  // partners of live contact pairs
};

}  // namespace engine

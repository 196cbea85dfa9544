#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// A collision as one side sees it: `thisCollider` is the receiver's own collider, `collider`
// the one it touched. Valid for the duration of the callback.
struct Collision {
  Collider* thisCollider = nullptr;
  Collider* collider = nullptr;     // the other collider
  Rigidbody* rigidbody = nullptr;   // the other collider's attached body, if any
  Vector3 relativeVelocity{0.0f};   // the other side's velocity minus this side's
  Vector3 impulse{0.0f};
  std::vector<ContactPoint> contacts;  // empty on exit

  SceneObject* GameObject() const;     // the other body's object, else the other collider's
  Transform* GetTransform() const;
  std::size_t ContactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(std::size_t index) const;  // checked
};

}  // namespace engine

/*
 * Resolves the other party of a collision to a scene object, preferring the attached body's owner
 * over the collider's own, and yields null when neither pointer is set.
 */
#include "engine/physics/Collision.h"

#include "engine/core/CheckFailure.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* Collision::GameObject() const {
  if (rigidbody != nullptr) return &rigidbody->Owner();
  return collider != nullptr ? &collider->Owner() : nullptr;
}

Transform* Collision::GetTransform() const {
  SceneObject* o = GameObject();
  return o != nullptr ? &o->GetTransform() : nullptr;
}

const ContactPoint& Collision::GetContact(std::size_t index) const {
  return At(contacts, static_cast<std::ptrdiff_t>(index));
}

}  // namespace engine

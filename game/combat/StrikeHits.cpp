/*
 * Pushes what a strike volume touches, choosing the route by tag: enemies get a message, vehicles
 * a direct call on their damage receiver. The volume's transform leads to the fighter whose facing
 * sets an enemy's direction.
 */
#include "game/combat/StrikeHits.h"

#include "engine/messaging/Messages.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Messages.h"
#include "game/combat/DamageManager.h"
#include "game/combat/PowerTargets.h"

namespace game {

namespace {
engine::Vector3 Unit(const engine::Vector3& v) {
  // Normalising a zero vector would divide by zero, so a near-zero one gives no push.
  return glm::length(v) > 1e-5f ? glm::normalize(v) : engine::Vector3(0.0f);
}
}  // namespace

void StrikeHits::Push(engine::Component& volume, engine::Collider& other, float enemy, float vehicle) {
  engine::SceneObject& o = other.Owner();
  if (o.CompareTag("Enemy")) {
    engine::SendMessage(o, messages::ApplyForce, Unit(PowerTargets::FighterOf(volume.GetTransform()).Forward()) * enemy);
  } else if (o.CompareTag("Vehicle")) {
    if (DamageManager* receiver = PowerTargets::ReceiverAbove(o)) {
      receiver->ApplyForce(Unit(volume.GetTransform().Forward()) * vehicle);
    }
  }
}

}  // namespace game

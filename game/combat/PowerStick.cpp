/*
 * Finds what the stick's capsule touches and knocks it along the fighter's facing. Volume supplies
 * the capsule and Touching gathers the colliders in it without repeats; Strike then pushes one
 * collider, by message for an enemy and through the damage receiver for a vehicle. The shot flags
 * decide whether and how it pushes.
 */
#include "game/combat/PowerStick.h"

#include <algorithm>

#include "engine/messaging/Messages.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Messages.h"
#include "game/combat/DamageManager.h"
#include "game/combat/PowerTargets.h"

namespace game {

engine::Collider* PowerStick::Volume() const { return capsuleCollider.Get(); }

// The capsule as the sphere at one end of its core swept to the other: what the sweep starts
// inside is found by the overlap at that end.
std::vector<engine::Collider*> PowerStick::Touching(engine::Collider& volume) const {
  auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&volume);
  if (capsule == nullptr) return {};
  engine::Transform& t = volume.GetTransform();
  const engine::Vector3 scale = glm::abs(t.LossyScale());
  const int axis = std::clamp(capsule->Direction(), 0, 2);
  float across = 0.0f;
  // Only the two axes across the capsule widen it: upright, with radius 0.5 and height 2 under
  // scale (1, 2, 1), radius stays 0.5, along is 0.5, and TransformPoint sets the ends 2 apart.
  for (int i = 0; i < 3; ++i) {
    if (i != axis) across = std::max(across, scale[i]);
  }
  const float radius = capsule->Radius() * across;
  engine::Vector3 along(0.0f);
  along[axis] = std::max(0.0f, capsule->Height() * 0.5f - capsule->Radius());
  const engine::Vector3 a = t.TransformPoint(capsule->Center() - along);
  const engine::Vector3 b = t.TransformPoint(capsule->Center() + along);
  std::vector<engine::Collider*> found =
      engine::Physics::OverlapSphere(a, radius, engine::LayerMasks::kEverything, engine::QueryTriggers::Collide);
  const float length = glm::length(b - a);
  // A capsule no taller than twice its radius is a sphere: the overlap has covered it, and a sweep
  // would have no direction.
  if (length < 1e-4f) return found;
  for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(a, radius, b - a, length, engine::LayerMasks::kEverything,
                                                                      engine::QueryTriggers::Collide)) {
    if (hit.collider != nullptr && std::find(found.begin(), found.end(), hit.collider) == found.end()) {
      found.push_back(hit.collider);
    }
  }
  return found;
}

void PowerStick::Strike(engine::Collider& other) {
  if (!isSimpleStickShot && !isRollStickShot) return;
  engine::Vector3 forward = PowerTargets::FighterOf(GetTransform()).Forward();
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : engine::Vector3(0.0f);
  // The plain shot wins if both flags are set. Its lift is not normalized away: a level facing
  // plus 0.75 up has length 1.25, so the enemy push of 15 becomes 18.75.
  const engine::Vector3 push = isSimpleStickShot ? forward + engine::Vector3(0.0f, kLift, 0.0f) : forward;
  engine::SceneObject& o = other.Owner();
  if (o.CompareTag("Enemy")) {
    engine::SendMessage(o, messages::ApplyForce, push * kEnemyPush);
  } else if (o.CompareTag("Vehicle")) {
    if (DamageManager* receiver = PowerTargets::ReceiverAbove(o)) receiver->ApplyForce(push * kVehiclePush);
  }
}

}  // namespace game

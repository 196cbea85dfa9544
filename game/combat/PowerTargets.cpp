/*
 * Gives the powers their common steps on a target: resolving a collider to the object, receiver or
 * fighter it belongs to, passing a hit to the kit's AI, and taking an object out of its own
 * control. The helpers keep no state between calls, and a component that is not there is skipped.
 */
#include "game/combat/PowerTargets.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/OctopusPowerHandler.h"
#include "game/combat/PowersHandler.h"
#include "kits/car_physics/CarController.h"
#include "kits/third_person/AiMeleeController.h"
#include "kits/third_person/AiShooterController.h"
#include "kits/traffic/AIVehicle.h"

namespace game {

engine::SceneObject& PowerTargets::TargetOf(engine::Collider& collider) {
  engine::SceneObject& own = collider.Owner();
  // The tag is tested before the body, so an enemy's tagged collider is not traded for a body or
  // root above it.
  if (own.CompareTag("Enemy")) return own;
  // A car is the body its parts ride on; without one, the top of the hierarchy.
  if (engine::Rigidbody* body = collider.AttachedRigidbody()) return body->Owner();
  return own.GetTransform().Root().Owner();
}

bool PowerTargets::IsEnemyOrVehicle(const engine::SceneObject& o) {
  return o.CompareTag("Enemy") || o.CompareTag("Vehicle");
}

DamageManager* PowerTargets::ReceiverOn(engine::SceneObject& o) { return o.GetComponent<DamageManager>(); }

DamageManager* PowerTargets::ReceiverAbove(engine::SceneObject& o) { return o.GetComponentInParent<DamageManager>(); }

void PowerTargets::HandToAi(engine::SceneObject& o, int damage, const engine::Vector3& at, engine::SceneObject* sender) {
  kits::DamageRecord record;
  record.damageValue = damage;
  record.hitPosition = at;
  record.hitReaction = false;
  record.reactionId = 0;
  record.sender = sender;
  // The two checks are separate: an object with both controllers takes the hit through each, one
  // with neither is left as it was.
  if (auto* shooter = o.GetComponent<kits::AiShooterController>()) shooter->TakeDamage(record);
  if (auto* melee = o.GetComponent<kits::AiMeleeController>()) melee->TakeDamage(record);
}

void PowerTargets::StopDriving(engine::SceneObject& o) {
  if (auto* c = o.GetComponent<DestroySceneObject>()) c->SetEnabled(false);
  if (auto* c = o.GetComponent<kits::AIVehicle>()) c->SetEnabled(false);
  if (auto* c = o.GetComponent<kits::CarController>()) c->SetEnabled(false);
  if (auto* c = o.GetComponent<engine::NavMeshAgent>()) c->SetEnabled(false);
  if (auto* c = o.GetComponent<kits::AiShooterController>()) c->SetEnabled(false);
}

void PowerTargets::Seize(engine::SceneObject& o, bool vehicle) {
  StopDriving(o);
  auto* body = o.GetComponent<engine::Rigidbody>();
  if (vehicle) {
    // The lift adds to the current height on each call: a car at height 0.5 ends at 2.5.
    o.GetTransform().SetPosition(o.GetTransform().Position() + engine::Vector3(0.0f, 2.0f, 0.0f));
    if (body != nullptr) body->SetInterpolation(engine::RigidbodyInterpolation::None);
  }
  // The body is optional; without one, only the driving stop and a vehicle's lift apply.
  if (body != nullptr) {
    body->SetKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::None);
  }
}

engine::Transform& PowerTargets::FighterOf(engine::Transform& part) {
  for (engine::Transform* t = &part; t != nullptr; t = t->Parent()) {
    if (t->Owner().GetComponent<PowersHandler>() != nullptr ||
        t->Owner().GetComponent<OctopusPowerHandler>() != nullptr) {
      return *t;
    }
  }
  // With no powers handler from the part upward, the top of the hierarchy stands in, so callers
  // get a valid transform either way.
  return part.Root();
}

void PowerTargets::SetColliders(engine::SceneObject& o, bool enabled) {
  // The earlier state is not remembered: passing true also switches on a collider that was off
  // before.
  for (engine::Collider* c : o.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

}  // namespace game

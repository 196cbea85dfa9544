/*
 * Watches one object in two independent ways that fire the same events. OnFrame measures its
 * distance and remembers whether it was inside, while the trigger callbacks react to the physics
 * volume. Both resets clear triggered, which only the distance path sets and tests.
 */
#include "game/vehicle_combat/objectives/ObjectTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tarsk::kestrel {

void ObjectTrigger::OnFrame() {
  engine::SceneObject* watched = triggerObject.Get();
  if (watched == nullptr) {
    triggerObjectWithinDistance = false;
    return;
  }
  const float distance = glm::length(watched->GetTransform().Position() - GetTransform().Position());
  // A distance exactly equal to triggerDistance counts as inside.
  if (distance <= triggerDistance) {
    triggerObjectWithinDistance = true;
    if (distanceTrigger && !triggered) {
      triggered = true;
      onTriggered.Invoke();
    }
  }
  // The flag from an earlier frame tells leaving from having been far away all along, so the reset
  // fires once per departure.
  if (triggerObjectWithinDistance && distance > triggerDistance) {
    triggerObjectWithinDistance = false;
    if (resetOnDistanceExceeded) {
      triggered = false;
      onTriggerReset.Invoke();
    }
  }
}

bool ObjectTrigger::IsWatched(engine::Collider& other) const {
  const engine::SceneObject* watched = triggerObject.Get();
  if (watched == nullptr) return false;
  // A body's colliders may sit on its children: the body's object is the one that entered.
  const engine::Rigidbody* body = other.AttachedRigidbody();
  const engine::SceneObject& entered = body != nullptr ? body->Owner() : other.Owner();
  // Compares identity: it must be the very same object, not a parent or child of it.
  return &entered == watched;
}

void ObjectTrigger::OnTriggerEnter(engine::Collider& other) {
  if (IsWatched(other)) onTriggered.Invoke();
}

void ObjectTrigger::OnTriggerExit(engine::Collider& other) {
  if (!resetOnTriggerExit || !IsWatched(other)) return;
  // Also rearms the distance trigger, which can fire again on the next frame if the object is
  // still in range.
  triggered = false;
  onTriggerReset.Invoke();
}

}  // namespace tarsk::kestrel

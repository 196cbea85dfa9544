/*
 * Switches off the colliders that are on and lists them in a component on the target itself, so a
 * later Restore needs nothing but that same target.
 */
#include "game/combat/HeldColliders.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void HeldColliders::SwitchOff(engine::SceneObject& target, bool children) {
  auto* record = target.GetComponent<HeldColliders>();
  if (record == nullptr) record = &target.AddComponent<HeldColliders>();
  auto hold = [record](engine::Collider& c) {
    // Colliders already off are passed over, so a second SwitchOff before Restore adds no
    // duplicates and cannot make Restore enable them.
    if (!c.IsEnabled()) return;
    c.SetEnabled(false);
    record->off_.emplace_back(&c);
  };
  if (!children) {
    if (auto* own = target.GetComponent<engine::Collider>()) hold(*own);
    return;
  }
  for (engine::Collider* c : target.GetComponentsInChildren<engine::Collider>(true)) hold(*c);
}

void HeldColliders::Restore(engine::SceneObject& target) {
  auto* record = target.GetComponent<HeldColliders>();
  if (record == nullptr) return;
  for (const auto& handle : record->off_) {
    if (engine::Collider* c = handle.Get()) c->SetEnabled(true);
  }
  record->off_.clear();
}

}  // namespace game

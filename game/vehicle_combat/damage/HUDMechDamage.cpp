/*
 * Connects the diagram's items to the parts of one target's health. Both SetTarget overloads end
 * in the one taking a Health, which clears the old links before making new ones.
 */
#include "game/vehicle_combat/damage/HUDMechDamage.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace game {

void HUDMechDamage::OnSceneStart() {
  if (tarsk::kestrel::Health* h = startingTargetHealth.Get()) SetTarget(h);
}

void HUDMechDamage::SetTarget(tarsk::kestrel::radar::Trackable* trackable) {
  if (trackable == nullptr) {
    // The cast picks the Health overload; a bare nullptr would fit both.
    SetTarget(static_cast<tarsk::kestrel::Health*>(nullptr));
    return;
  }
  if (defineDisplayableTypes && std::find(displayableTypes.begin(), displayableTypes.end(),
                                          trackable->GetTrackableType()) == displayableTypes.end()) {
    // The previous target stays on display.
    return;
  }
  SetTarget(trackable->Owner().GetComponent<tarsk::kestrel::Health>());
}

void HUDMechDamage::SetTarget(tarsk::kestrel::Health* health) {
  // Without this, an item whose ID the new target lacks would go on showing the old part.
  for (const auto& item : damageableDisplayItems) {
    if (HUDDisplayedDamageable* i = item.Get()) i->Disconnect();
  }
  targetHealth = health;
  engine::SceneObject* parent = visualElementsParent.Get();
  if (health == nullptr) {
    if (parent != nullptr) parent->SetActive(false);
    return;
  }
  if (parent != nullptr) parent->SetActive(true);
  for (const auto& item : damageableDisplayItems) {
    HUDDisplayedDamageable* i = item.Get();
    if (i == nullptr) continue;
    for (const auto& h : health->damageables) {
      // The search does not stop at a match, so among parts sharing an ID the last stays
      // connected.
      if (tarsk::kestrel::Damageable* d = h.Get(); d != nullptr && d->DamageableID() == i->damageableID) i->Connect(d);
    }
  }
}

}  // namespace game

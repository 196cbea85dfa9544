/*
 * Switches a mech between its living and destroyed states and scales its walking speed by the
 * parts it has lost. OnCreate ties this to events: a listed part's destruction recomputes the
 * speed, while the vehicle's destroyed and restored events run MechDestroyed and MechRestored.
 * Those two mirror each other over the same colliders, renderer, weapon holder and radar object,
 * and the destroyed flag they set lets OnPhysicsStep pull the wreck down.
 */
#include "game/vehicle_combat/damage/MechDestructionManager.h"

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/damage/IMovementModifiable.h"

namespace game {

using tarsk::kestrel::Damageable;

void MechDestructionManager::OnCreate() {
  for (const DamageableMovementModifier& m : damageableMovementModifiers) {
    if (Damageable* d = m.damageable.Get()) d->onDestroyed.Subscribe([this] { RecomputeMovement(); }, this);
  }
  if (!vehicle) vehicle = Owner().GetComponent<tarsk::kestrel::Vehicle>();
  if (tarsk::kestrel::Vehicle* v = vehicle.Get()) {
    v->onDestroyed.Subscribe([this] { MechDestroyed(); }, this);
    v->onRestored.Subscribe([this] { MechRestored(); }, this);
  }
  damageables.clear();
  for (Damageable* d : Owner().GetComponentsInChildren<Damageable>(true)) damageables.emplace_back(d);
  // A list wired beforehand is used as it stands; the search only fills an empty one.
  if (bodyColliders.empty()) CollectBodyColliders();
}

// Sums over all listed parts afresh instead of subtracting per event, so a part destroyed twice is
// not counted twice. Two lost legs of 0.25 each leave 1 - 0.5 = 0.5.
void MechDestructionManager::RecomputeMovement() {
  float lost = 0.0f;
  for (const DamageableMovementModifier& m : damageableMovementModifiers) {
    if (const Damageable* d = m.damageable.Get(); d != nullptr && d->Destroyed()) lost += m.movementModifier;
  }
  currentMovementModifier = 1.0f - lost;
  WriteMovementModifier();
}

void MechDestructionManager::WriteMovementModifier() {
  // The handle holds a plain component, so the cast finds out whether it can be slowed; an empty
  // handle or another kind of component is left alone.
  if (auto* mover = dynamic_cast<tarsk::kestrel::IMovementModifiable*>(characterController.Get())) {
    mover->SetMovementModifier(currentMovementModifier);
  }
}

bool MechDestructionManager::IsSpecialCollider(const engine::Collider* c) const {
  auto listed = [c](const std::vector<engine::Handle<engine::Collider>>& list) {
    return std::any_of(list.begin(), list.end(), [c](const auto& h) { return h.Get() == c; });
  };
  return c == capsuleCollider.Get() || listed(deathEnabledColliders) || listed(deathDisabledColliders);
}

void MechDestructionManager::CollectBodyColliders() {
  // The capsule that carries the mech and the death-only colliders keep their own settings;
  // turning the capsule into a trigger with the body would drop the mech through the ground.
  bodyColliders.clear();
  for (engine::Collider* c : Owner().GetComponentsInChildren<engine::Collider>(true)) {
    if (!IsSpecialCollider(c)) bodyColliders.emplace_back(c);
  }
}

void MechDestructionManager::SetRendererShown(bool shown) {
  tarsk::kestrel::Vehicle* v = vehicle.Get();
  if (v == nullptr) return;
  // Only a renderer on the vehicle's own object is switched, not those of its children.
  if (engine::Renderer* r = v->Owner().GetComponent<engine::Renderer>()) r->SetEnabled(shown);
}

void MechDestructionManager::MechDestroyed() {
  if (auto* t = trackable.Get()) t->Owner().SetActive(false);
  if (auto* capsule = capsuleCollider.Get()) capsule->SetEnabled(false);
  SetRendererShown(false);
  if (auto* holder = WeaponHolder.Get()) holder->SetActive(false);
  for (const auto& h : bodyColliders) {
    if (engine::Collider* c = h.Get()) c->SetTrigger(false);
  }
  for (const auto& h : deathDisabledColliders) {
    if (engine::Collider* c = h.Get()) c->SetEnabled(false);
  }
  // Runs after the disabling loop, so a collider in both lists ends up enabled on death; the same
  // order in MechRestored leaves it disabled.
  for (const auto& h : deathEnabledColliders) {
    if (engine::Collider* c = h.Get()) c->SetEnabled(true);
  }
  destroyed = true;
}

void MechDestructionManager::OnPhysicsStep() {
  if (!destroyed) return;
  tarsk::kestrel::Vehicle* v = vehicle.Get();
  if (v == nullptr) return;
  if (engine::Rigidbody* body = v->Owner().GetComponent<engine::Rigidbody>()) {
    // Pushes along the vehicle's own down axis, so a tilted wreck is pushed at a tilt rather than
    // straight down the world.
    body->AddForce(-v->GetTransform().Up() * deathGravity);
  }
}

void MechDestructionManager::MechRestored() {
  if (auto* t = trackable.Get()) {
    t->Owner().SetActive(true);
  } else {
    trackable = Owner().GetComponentInChildren<tarsk::kestrel::radar::Trackable>(true);
    if (auto* found = trackable.Get()) found->Owner().SetActive(true);
  }
  if (!vehicle) vehicle = Owner().GetComponent<tarsk::kestrel::Vehicle>();
  if (!capsuleCollider) capsuleCollider = Owner().GetComponent<engine::CapsuleCollider>();
  // Must follow the capsule lookup above: IsSpecialCollider knows the capsule only by that handle,
  // and a capsule taken for a body part would be made a trigger below. The list is rebuilt on each
  // restore, replacing a wired one.
  CollectBodyColliders();
  if (auto* capsule = capsuleCollider.Get()) {
    capsule->SetEnabled(true);
    capsule->SetTrigger(false);
  }
  SetRendererShown(true);
  if (auto* holder = WeaponHolder.Get()) holder->SetActive(true);
  for (const auto& h : bodyColliders) {
    if (engine::Collider* c = h.Get()) c->SetTrigger(true);
  }
  for (const auto& h : deathDisabledColliders) {
    if (engine::Collider* c = h.Get()) c->SetEnabled(true);
  }
  for (const auto& h : deathEnabledColliders) {
    if (engine::Collider* c = h.Get()) c->SetEnabled(false);
  }
  // Stops the extra downward push from the next physics step.
  destroyed = false;
  // A respawned mech is whole again, so it walks at full speed even before a leg is lost anew.
  currentMovementModifier = 1.0f;
  WriteMovementModifier();
}

}  // namespace game

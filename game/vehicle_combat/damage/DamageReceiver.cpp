/*
 * Turns hits and collisions on a set of colliders into events, and links those events to one
 * damageable. Damage and Heal only raise onDamaged and onHealed; the forwarders that SetDamageable
 * subscribes carry them on to the health. Without a link the events still fire, but no health
 * changes. In the other direction, the damageable's destroyed and restored events can switch the
 * colliders off and on.
 */
#include "game/vehicle_combat/damage/DamageReceiver.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

void DamageReceiver::OnCreate() {
  colliders.clear();
  for (engine::Collider* c : Owner().GetComponents<engine::Collider>()) colliders.emplace_back(c);
  if (!colliders.empty()) {
    // Only the first collider is asked for its body, and a body found here replaces a configured
    // rootTransform. The scene root is used only when there is neither.
    if (engine::Rigidbody* body = colliders.front()->AttachedRigidbody()) rootTransform = &body->GetTransform();
  }
  if (rootTransform == nullptr) rootTransform = &GetTransform().Root();
  // The configured handle forwards nothing by itself; this call makes the subscriptions.
  if (Damageable* d = damageable.Get()) SetDamageable(d);
}

void DamageReceiver::OnDestroyed() { Detach(); }

const HealthType* DamageReceiver::GetHealthType() const {
  const Damageable* d = damageable.Get();
  return d != nullptr ? d->GetHealthType() : nullptr;
}

void DamageReceiver::Detach() {
  // Uses linkedHandle_ rather than the public damageable, which can be reassigned without the
  // tokens changing with it.
  Damageable* old = linkedHandle_.Get();
  if (old != nullptr) {
    onDamaged.Unsubscribe(damagedToken_);
    onHealed.Unsubscribe(healedToken_);
    onCollision.Unsubscribe(collisionToken_);
    old->onDestroyed.Unsubscribe(destroyedToken_);
    old->onRestored.Unsubscribe(restoredToken_);
  }
  damagedToken_ = healedToken_ = collisionToken_ = destroyedToken_ = restoredToken_ = 0;
  linkedHandle_.Reset();
}

void DamageReceiver::SetDamageable(Damageable* d) {
  // Relinking must drop the old forwarders first, or linking the same damageable twice would apply
  // each hit twice.
  Detach();
  damageable = d;
  if (d == nullptr) return;
  linkedHandle_ = d;
  // The forwarders belong to the damageable, so they go when it does.
  damagedToken_ = onDamaged.Subscribe(
      [d](float amount, engine::Vector3 point, const HealthModifierType* type, engine::Transform* source) {
        d->Damage(amount, point, type, source);
      },
      d);
  healedToken_ = onHealed.Subscribe(
      [d](float amount, engine::Vector3 point, const HealthModifierType* type, engine::Transform* source) {
        d->Heal(amount, point, type, source);
      },
      d);
  collisionToken_ = onCollision.Subscribe([d](const engine::Collision& c) { d->OnCollision(c); }, d);
  // Read only while linking, so a later change of the flag takes effect at the next SetDamageable.
  if (disableCollidersOnDamageableDestroyed) {
    destroyedToken_ = d->onDestroyed.Subscribe([this] { SetActivation(false); }, this);
    // onRestored comes with a delay after Restore, so colliders that were switched off stay off
    // until then.
    restoredToken_ = d->onRestored.Subscribe([this] { SetActivation(true); }, this);
  }
}

void DamageReceiver::OnCollision(const engine::Collision& collision) {
  for (const engine::ContactPoint& contact : collision.contacts) {
    for (const auto& own : colliders) {
      // The null check keeps an expired handle from matching a contact that has no collider.
      if (own.Get() != nullptr && own.Get() == contact.thisCollider) {
        onCollision.Invoke(collision);
        // One event per collision, however many contacts match, because the damageable walks the
        // contact list itself and would otherwise count them again.
        return;
      }
    }
  }
}

void DamageReceiver::Damage(float damage) { onDamaged.Invoke(damage, GetTransform().Position(), nullptr, nullptr); }

void DamageReceiver::Damage(float damage, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                            engine::Transform* damageSourceRootTransform) {
  onDamaged.Invoke(damage, hitPoint, healthModifierType, damageSourceRootTransform);
}

void DamageReceiver::Heal(float healing) { onHealed.Invoke(healing, GetTransform().Position(), nullptr, nullptr); }

void DamageReceiver::Heal(float healing, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                          engine::Transform* damageSourceRootTransform) {
  onHealed.Invoke(healing, hitPoint, healthModifierType, damageSourceRootTransform);
}

void DamageReceiver::SetActivation(bool activated) {
  for (const auto& c : colliders) {
    if (engine::Collider* collider = c.Get()) collider->SetEnabled(activated);
  }
  if (activated) {
    onActivated.Invoke();
  } else {
    onDeactivated.Invoke();
  }
}

engine::Vector3 DamageReceiver::GetClosestPoint(const engine::Vector3& position) const {
  bool found = false;
  engine::Vector3 best = GetTransform().Position();
  float bestDistance = 0.0f;
  for (const auto& c : colliders) {
    const engine::Collider* collider = c.Get();
    if (collider == nullptr) continue;
    const engine::Vector3 p = collider->ClosestPoint(position);
    const float d = glm::length(p - position);
    // The found flag lets the first live collider in, as no distance is below the initial 0. With
    // distances 3, 2 and 2 the second collider wins, because an equal distance does not replace
    // it.
    if (!found || d < bestDistance) {
      found = true;
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace tarsk::kestrel

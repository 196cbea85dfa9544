/*
 * Holds the health of one part and moves it between intact and destroyed. The short Damage and
 * Heal overloads fill in the object's own position and pass to the full ones, which clamp the
 * health to 0..capacity and raise the events. Damage ends in Destroy once the health is about 0,
 * while Heal can go through Restore to bring a destroyed part back.
 */
#include "game/vehicle_combat/damage/Damageable.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

namespace {
constexpr double kRestoredEventDelay = 2.9;
}  // namespace

// The name must match the one Restore passes to Invoke for the delayed restored event.
Damageable::Damageable() { ExposeMethod("MyFunc", [this] { MyFunc(); }); }

void Damageable::OnCreate() { currentHealth = engine::Clamp(currentHealth, 0.0f, healthCapacity); }

void Damageable::OnActivate() {
  // Showing the object from Restore must not restore a second time (a second restored event,
  // and a full refill where Restore was asked to keep the health).
  if (!restoring_) Restore(true);
}

void Damageable::SetHealthCapacity(float value) {
  healthCapacity = engine::Max(value, 0.0f);
  if (currentHealth > healthCapacity) currentHealth = healthCapacity;
}

float Damageable::CurrentHealthFraction() const {
  return startingHealth != 0.0f ? currentHealth / startingHealth : 0.0f;
}

void Damageable::SetHealth(float newHealthValue) {
  currentHealth = engine::Clamp(newHealthValue, 0.0f, healthCapacity);
}

void Damageable::OnCollision(const engine::Collision& collision) {
  // At the default factor of 2.5, an impact at 4 m/s deals 10 damage for each contact counted.
  const float amount = glm::length(collision.relativeVelocity) * collisionRelativeVelocityToDamageFactor;
  // A negative limit becomes 0, meaning no collision damage; cast directly it would turn into a
  // huge unsigned number.
  const std::size_t limit = collisionContactsLimit > 0 ? static_cast<std::size_t>(collisionContactsLimit) : 0;
  for (std::size_t i = 0; i < collision.contacts.size() && i < limit; ++i) {
    Damage(amount, collision.contacts[i].point, collisionHealthModifierType, nullptr);
  }
}

void Damageable::Damage(float damage) { Damage(damage, GetTransform().Position(), nullptr, nullptr); }

void Damageable::Damage(float damage, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                        engine::Transform* damageSourceRootTransform) {
  if (destroyed || !isDamageable) return;
  currentHealth = engine::Clamp(currentHealth - damage, 0.0f, healthCapacity);
  // Reports the damage asked for, not the health lost: a hit of 25 on 10 health leaves 0 and
  // reports 25. Listeners hear of the hit before onDestroyed.
  onDamaged.Invoke(damage, hitPoint, healthModifierType, damageSourceRootTransform);
  if (engine::Approximately(currentHealth, 0.0f)) Destroy();
}

void Damageable::Heal(float healing) { Heal(healing, GetTransform().Position(), nullptr, nullptr); }

void Damageable::Heal(float healing, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                      engine::Transform* damageSourceRootTransform) {
  if (destroyed) {
    if (!(isHealable && healing > 0.0f && canHealAfterDestroyed)) return;
    // Keeps the health as it is, so the healing counts from there: a part at 0 healed by 30 comes
    // back with 30, not full.
    Restore(false);
  }
  if (!isHealable) return;
  currentHealth = engine::Clamp(currentHealth + healing, 0.0f, healthCapacity);
  onHealed.Invoke(healing, hitPoint, healthModifierType, damageSourceRootTransform);
}

void Damageable::Destroy() {
  if (destroyed) return;
  if (disableObjectOnDestroyed) Owner().SetActive(false);
  // Set before the event, so listeners that ask Destroyed() already get true; Damageables relies
  // on this to count the last part.
  destroyed = true;
  onDestroyed.Invoke();
}

void Damageable::Restore(bool reset) {
  destroyed = false;
  restoring_ = true;
  Owner().SetActive(true);
  restoring_ = false;
  if (reset) currentHealth = healthCapacity;
  // destroyed is already false during the delay; only the notification waits.
  Invoke("MyFunc", kRestoredEventDelay);
}

}  // namespace tarsk::kestrel

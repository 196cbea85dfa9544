#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/damage/HealthModifierType.h"
#include "game/vehicle_combat/damage/HealthType.h"

namespace engine {
class Transform;
struct Collision;
}  // namespace engine

namespace tarsk::kestrel {

// A hittable part of a combat vehicle (torso, arm, leg, shield, building): a health value and
// events for damage, healing, destruction and restoration. Weapons reach it through a
// DamageReceiver on a collider, never directly.
class Damageable : public engine::Component {
 public:
  /// amount, hit point, kind of damage or healing (may be none), the source's root (may be none).
  using HealthEvent = Event<float, engine::Vector3, const HealthModifierType*, engine::Transform*>;

  Damageable();

  std::string damageableID;  ///< matched by HUD diagrams
  const HealthType* healthType = nullptr;
  float healthCapacity = 100.0f;
  float startingHealth = 100.0f;  ///< reference of CurrentHealthFraction
  float currentHealth = 100.0f;
  bool isDamageable = true;
  bool isHealable = true;
  bool canHealAfterDestroyed = false;
  bool disableObjectOnDestroyed = true;
  float collisionRelativeVelocityToDamageFactor = 2.5f;  ///< damage per m/s of impact speed
  const HealthModifierType* collisionHealthModifierType = nullptr;
  int collisionContactsLimit = 1;

  Event<const engine::Collision&> onCollision;
  HealthEvent onDamaged;
  HealthEvent onHealed;
  Event<> onDestroyed;
  Event<> onRestored;  ///< 2.9 s after a restore

  const std::string& DamageableID() const { return damageableID; }
  const HealthType* GetHealthType() const { return healthType; }
  bool Destroyed() const { return destroyed; }

  virtual float HealthCapacity() const { return healthCapacity; }
  /// Never below 0; health above the new capacity is lowered to it.
  virtual void SetHealthCapacity(float value);
  virtual float StartingHealth() const { return startingHealth; }
  virtual float CurrentHealth() const { return currentHealth; }
  /// Current ÷ starting health; 0 when the starting health is 0.
  virtual float CurrentHealthFraction() const;
  /// Clamped to 0..capacity; raises nothing.
  virtual void SetHealth(float newHealthValue);
  virtual void SetDamageable(bool damageable) { isDamageable = damageable; }
  virtual void OnCollision(const engine::Collision& collision);
  virtual void Damage(float damage);
  virtual void Damage(float damage, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                      engine::Transform* damageSourceRootTransform);
  virtual void Heal(float healing);
  virtual void Heal(float healing, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                    engine::Transform* damageSourceRootTransform);
  virtual void SetColliderActivation(bool /*activate*/) {}

  void SetHealable(bool healable) { isHealable = healable; }
  /// Once: hides the object when asked to, marks it destroyed and raises onDestroyed.
  void Destroy();
  /// Clears destroyed, shows the object, refills it when `reset`, and raises onRestored 2.9 s later.
  void Restore(bool reset);
  void MyFunc() { onRestored.Invoke(); }

  void OnCreate() override;
  void OnActivate() override;

 private:
  bool destroyed = false;
  bool restoring_ = false;  // the object is being shown by Restore itself
};

}  // namespace tarsk::kestrel

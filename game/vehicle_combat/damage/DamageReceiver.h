#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/damage/SurfaceType.h"

namespace engine {
class Collider;
}  // namespace engine

namespace tarsk::kestrel {

// Sits on a collider-bearing object and passes hits to the damageable it is linked to. Weapons
// find it on the collider they hit, skip their own vehicle by RootTransform and pick a hit
// effect by SurfaceType.
class DamageReceiver : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Collider>> colliders;  ///< filled on creation
  engine::Handle<Damageable> damageable;                    ///< configured; linked on creation
  bool disableCollidersOnDamageableDestroyed = true;
  engine::Transform* rootTransform = nullptr;  ///< the hierarchy this receiver belongs to
  const SurfaceType* surfaceType = nullptr;

  Damageable::HealthEvent onDamaged;
  Damageable::HealthEvent onHealed;
  Event<const engine::Collision&> onCollision;
  Event<> onActivated;
  Event<> onDeactivated;

  const std::vector<engine::Handle<engine::Collider>>& Colliders() const { return colliders; }
  engine::Transform* RootTransform() const { return rootTransform; }
  const SurfaceType* GetSurfaceType() const { return surfaceType; }

  /// The linked damageable's health type, or none.
  virtual const HealthType* GetHealthType() const;
  virtual void SetDamageable(Damageable* d);
  virtual void OnCollision(const engine::Collision& collision);
  virtual void Damage(float damage);
  virtual void Damage(float damage, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                      engine::Transform* damageSourceRootTransform);
  virtual void Heal(float healing);
  virtual void Heal(float healing, const engine::Vector3& hitPoint, const HealthModifierType* healthModifierType,
                    engine::Transform* damageSourceRootTransform);
  /// Switches every collider of the receiver, then raises onActivated or onDeactivated.
  virtual void SetActivation(bool activated);
  /// Nearest point on any of the colliders (the first on ties); the own position without any.
  virtual engine::Vector3 GetClosestPoint(const engine::Vector3& position) const;

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Detach();

  engine::Handle<Damageable> linkedHandle_;  // the damageable the tokens below belong to
  Event<>::Token damagedToken_ = 0, healedToken_ = 0, collisionToken_ = 0, destroyedToken_ = 0,
                 restoredToken_ = 0;
};

}  // namespace tarsk::kestrel

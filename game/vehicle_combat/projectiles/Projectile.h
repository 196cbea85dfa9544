#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/damage/HealthModifier.h"
#include "game/vehicle_combat/projectiles/HitEffectsForSurfaceType.h"

namespace engine {
class Collider;
class SceneObject;
class TrailRenderer;
}  // namespace engine

namespace tarsk::kestrel {

class CollisionScanner;
class DamageReceiver;
class Damageable;
class Detonator;
class IRootTransformUser;

// A shot after launch: it flies straight at `speed`, its collision scanner reports what it struck,
// and a hit damages the struck receiver (or everything in a radius with an area effect), spawns
// the surface's hit effects and sets off the detonator. It ends by lifetime, distance or the
// detonator hiding it; enabling it again (a pool reusing it) starts it afresh.
class Projectile : public engine::Component {
 public:
  HealthModifier healthModifier;
  engine::AnimationCurve healthEffectByDistanceCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
  std::vector<engine::TemplateRef> defaultHitEffectTemplates;
  bool spawnDefaultHitEffectsOnDetonation = true;
  std::vector<HitEffectsForSurfaceType> hitEffectOverrides;
  bool areaEffect = false;
  float areaEffectRadius = 50.0f;
  engine::AnimationCurve areaEffectFalloff = engine::AnimationCurve::Linear(0, 1, 1, 0);
  bool ignoreTriggerColliders = true;
  engine::LayerMask areaEffectLayerMask = engine::LayerMasks::kEverything;
  bool checkLineOfSight = true;
  engine::Handle<CollisionScanner> collisionScanner;
  engine::Handle<Detonator> detonator;
  engine::Handle<engine::SceneObject> senderRootTransform;  ///< the launching vehicle's root
  float speed = 100.0f;                                     ///< m/s
  bool disableAfterLifetime = false;
  float lifetime = 3.0f;  ///< seconds
  double lifeStartTime = 0.0;
  bool disableAfterDistanceCovered = true;
  engine::Vector3 lastPosition{0.0f};
  float distanceCovered = 0.0f;
  float maxDistance = 1000.0f;

  const HealthModifier& GetHealthModifier() const { return healthModifier; }

  virtual void Detonate();
  virtual void SetSenderRootTransform(engine::Transform* root);
  virtual float Damage(const HealthType* healthType) const { return healthModifier.GetDamage(healthType); }
  virtual void AddVelocity(const engine::Vector3& /*velocity*/) {}
  virtual float Speed() const { return speed; }
  virtual void SetSpeed(float value) { speed = value; }
  virtual float Range() const;
  virtual void OnCollision(const engine::RaycastHit& hit);
  virtual void CollisionHitEffects(const engine::RaycastHit& hit, const SurfaceType* surface);
  virtual void AreaEffect();
  virtual void MovementUpdate();
  virtual void DisableProjectile();

  void OnCreate() override;
  void OnActivate() override;
  void OnFrame() override;

 protected:
  // The distance factor of a hit: the curve at distance covered ÷ `maxDistance` (0 without one).
  float DistanceScale() const;
  bool Detonating() const;

 private:
  std::vector<IRootTransformUser*> rootTransformUsers_;  // parts of this object's own hierarchy
  std::vector<engine::TrailRenderer*> trailRenderers_;
  std::vector<engine::Collider*> overlapBuffer_;
  std::vector<const Damageable*> handledBuffer_;
};

}  // namespace tarsk::kestrel

/*
 * Runs a shot from activation to its end: OnFrame moves it, adds up the path flown and hides it
 * once its lifetime or distance is spent. A hit reported by the scanner goes through OnCollision,
 * which applies damage and healing, directly or by area, then spawns effects and starts the
 * detonator. Detonate is the way to go off without a hit. Activation resets the distance and start
 * time that these steps share, so a reused object starts anew.
 */
#include "game/vehicle_combat/projectiles/Projectile.h"

#include <algorithm>
#include <limits>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/pooling/PoolManager.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Detonator.h"
#include "game/vehicle_combat/projectiles/IRootTransformUser.h"

namespace tarsk::kestrel {

namespace {
constexpr std::size_t kAreaBufferSize = 32;
}

void Projectile::OnCreate() {
  // Gathered once here, so parts added to the hierarchy later are not told of the sender's root.
  for (engine::Component* c : Owner().GetComponentsInChildren<engine::Component>(true)) {
    if (auto* user = dynamic_cast<IRootTransformUser*>(c)) rootTransformUsers_.push_back(user);
  }
  trailRenderers_ = Owner().GetComponentsInChildren<engine::TrailRenderer>(true);
  if (!collisionScanner) collisionScanner = Owner().GetComponent<CollisionScanner>();
  if (!detonator) detonator = Owner().GetComponent<Detonator>();
  if (CollisionScanner* scanner = collisionScanner.Get()) {
    // OnCollision is virtual, so a derived class's override receives these hits.
    scanner->onHitDetected.Subscribe([this](const engine::RaycastHit& hit) { OnCollision(hit); }, this);
  }
  overlapBuffer_.reserve(kAreaBufferSize);
  handledBuffer_.reserve(kAreaBufferSize);
}

// Without a new lastPosition, the jump from the old resting place to the muzzle would count as
// distance flown; uncleared trails could draw a streak across it.
void Projectile::OnActivate() {
  lastPosition = GetTransform().Position();
  distanceCovered = 0.0f;
  lifeStartTime = engine::Time::SinceStart();
  for (engine::TrailRenderer* trail : trailRenderers_) trail->Clear();
}

void Projectile::SetSenderRootTransform(engine::Transform* root) {
  senderRootTransform = root != nullptr ? &root->Owner() : nullptr;
  for (IRootTransformUser* user : rootTransformUsers_) user->SetRootTransform(root);
}

// The nearer limit wins: 3 s at 100 m/s gives 300, below a maximum distance of 1000. With both
// limits off the range is infinite.
float Projectile::Range() const {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  const float byLifetime = disableAfterLifetime ? lifetime * Speed() : kUnbounded;
  const float byDistance = disableAfterDistanceCovered ? maxDistance : kUnbounded;
  return std::min(byLifetime, byDistance);
}

bool Projectile::Detonating() const {
  const Detonator* d = detonator.Get();
  return d != nullptr && d->GetDetonationState() != DetonationState::Reset;
}

void Projectile::MovementUpdate() {
  if (Detonating()) return;
  GetTransform().Translate(engine::kForward * (speed * engine::Time::DeltaTime()), engine::Space::Self);
}

void Projectile::DisableProjectile() { Owner().SetActive(false); }

void Projectile::OnFrame() {
  MovementUpdate();
  const engine::Vector3 position = GetTransform().Position();
  // Measured from the actual change of position, so motion by a physics body counts as well.
  distanceCovered += glm::length(position - lastPosition);
  lastPosition = position;
  const bool expired = disableAfterLifetime && engine::Time::SinceStart() - lifeStartTime > lifetime;
  const bool flownOut = disableAfterDistanceCovered && distanceCovered >= maxDistance;
  // Running out only hides the object; it does not detonate.
  if (expired || flownOut) DisableProjectile();
}

float Projectile::DistanceScale() const {
  // A zero maximum distance has no meaningful fraction: read the curve at its start.
  const float fraction = maxDistance > 0.0f ? distanceCovered / maxDistance : 0.0f;
  return healthEffectByDistanceCurve.Evaluate(fraction);
}

void Projectile::OnCollision(const engine::RaycastHit& hit) {
  DamageReceiver* receiver = nullptr;
  if (areaEffect) {
    // AreaEffect measures from the object's own position, so the object is moved to the impact
    // point first.
    GetTransform().SetPosition(hit.point);
    AreaEffect();
  } else if (hit.collider != nullptr) {
    receiver = hit.collider->Owner().GetComponent<DamageReceiver>();
    if (receiver != nullptr) {
      const float s = DistanceScale();
      const HealthType* type = receiver->GetHealthType();
      engine::Transform* source = senderRootTransform ? &senderRootTransform->GetTransform() : nullptr;
      const float damage = healthModifier.GetDamage(type) * s;
      if (damage != 0.0f) receiver->Damage(damage, hit.point, healthModifier.healthModifierType, source);
      const float healing = healthModifier.GetHealing(type) * s;
      if (healing != 0.0f) receiver->Heal(healing, hit.point, healthModifier.healthModifierType, source);
    }
  }
  // With an area effect no receiver was looked up, so the surface is null and the default effects
  // are used.
  CollisionHitEffects(hit, receiver != nullptr ? receiver->GetSurfaceType() : nullptr);
  // Calls the detonator directly, since this class's Detonate would apply the area effect again
  // and could spawn the default effects a second time.
  if (Detonator* d = detonator.Get()) d->Detonate(hit);
}

void Projectile::CollisionHitEffects(const engine::RaycastHit& hit, const SurfaceType* surface) {
  const engine::Quaternion rotation = engine::LookRotation(hit.normal);
  const bool usePool = true;  // the pool manager when the scene has one, else fresh copies
  if (surface != nullptr) {
    for (const HitEffectsForSurfaceType& entry : hitEffectOverrides) {
      if (entry.surfaceType != surface) continue;
      for (const engine::TemplateRef& ref : entry.hitEffects) {
        pooling::PoolManager::GetOrSpawn(ref, hit.point, rotation, usePool);
      }
      // The first matching entry replaces the defaults, even if its effect list is empty.
      return;
    }
  }
  for (const engine::TemplateRef& ref : defaultHitEffectTemplates) {
    pooling::PoolManager::GetOrSpawn(ref, hit.point, rotation, usePool);
  }
}

void Projectile::AreaEffect() {
  // A zero radius would also be a divisor in the falloff below.
  if (!areaEffect || engine::Approximately(areaEffectRadius, 0.0f)) return;
  const engine::Transform& t = GetTransform();
  const engine::Vector3 position = t.Position();
  const engine::QueryTriggers triggers =
      ignoreTriggerColliders ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide;
  engine::Physics::OverlapSphere(position, areaEffectRadius, overlapBuffer_, engine::LayerMasks::kEverything, triggers);
  handledBuffer_.clear();
  const float s = DistanceScale();
  engine::Transform* source = senderRootTransform ? &senderRootTransform->GetTransform() : nullptr;
  for (engine::Collider* collider : overlapBuffer_) {
    if (ignoreTriggerColliders && collider->IsTrigger()) continue;
    // The query takes in all layers; the projectile's own mask is applied here.
    if (!engine::LayerMasks::Contains(areaEffectLayerMask, collider->Owner().Layer())) continue;
    if (checkLineOfSight) {
      // Starts 1 cm back along the flight, so that the ray does not begin right on the struck
      // surface.
      const engine::Vector3 from = position - t.Forward() * 0.01f;
      engine::RaycastHit blocker;
      const engine::Vector3 toCollider = collider->GetTransform().Position() - from;
      // Another collider struck first shields this one; a ray that strikes nothing counts as a
      // clear view.
      if (engine::Physics::Raycast(from, toCollider, blocker, areaEffectRadius) && blocker.collider != collider) {
        continue;
      }
    }
    DamageReceiver* receiver = collider->Owner().GetComponent<DamageReceiver>();
    if (receiver == nullptr) continue;
    const Damageable* damageable = receiver->damageable.Get();
    // A damageable with several colliders in the radius is affected once, not once per collider.
    if (std::find(handledBuffer_.begin(), handledBuffer_.end(), damageable) != handledBuffer_.end()) continue;
    const engine::Vector3 closest = receiver->GetClosestPoint(position);
    const float d = glm::length(closest - position);
    if (d < areaEffectRadius) {
      // The falloff is read at the fraction of the radius: 25 out of 50 reads the curve at 0.5.
      const float f = areaEffectFalloff.Evaluate(d / areaEffectRadius);
      const HealthType* type = receiver->GetHealthType();
      const float damage = f * healthModifier.GetDamage(type) * s;
      if (damage != 0.0f) receiver->Damage(damage, position, healthModifier.healthModifierType, source);
      const float healing = f * healthModifier.GetHealing(type) * s;
      if (healing != 0.0f) receiver->Heal(healing, position, healthModifier.healthModifierType, source);
    }
    handledBuffer_.push_back(damageable);
  }
}

// Area damage goes first, from the current position; without an area effect nothing is damaged
// here. There is no surface normal to face, so the effects take the projectile's own rotation.
void Projectile::Detonate() {
  if (areaEffect) AreaEffect();
  if (Detonator* d = detonator.Get()) d->Detonate();
  if (spawnDefaultHitEffectsOnDetonation) {
    const engine::Transform& t = GetTransform();
    for (const engine::TemplateRef& ref : defaultHitEffectTemplates) {
      pooling::PoolManager::GetOrSpawn(ref, t.Position(), t.Rotation(), true);
    }
  }
}

}  // namespace tarsk::kestrel

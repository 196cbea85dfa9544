/*
 * Fires an instant ray from the muzzle and acts on the nearest thing it meets outside the firing
 * vehicle. HitScan sorts the hits, skips the vehicle's own, then calls the virtual OnHit or
 * OnNoHit, where subclasses add their visuals, and applies damage and healing if asked. Aim and
 * ClearAim turn the same muzzle transform the ray is cast from.
 */
#include "game/vehicle_combat/weapons/HitScanWeaponUnit.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/pooling/PoolManager.h"

namespace tarsk::kestrel {

void HitScanWeaponUnit::OnCreate() {
  if (!rootTransform) rootTransform = &GetTransform().Root().Owner();
  hits_.reserve(16);
}

void HitScanWeaponUnit::SetRootTransform(engine::Transform* root) {
  // Null clears the root: the vehicle's own colliders are then no longer skipped, and damage
  // carries no source.
  rootTransform = root != nullptr ? &root->Owner() : nullptr;
}

engine::Transform& HitScanWeaponUnit::SpawnPoint() const {
  engine::SceneObject* point = spawnPoint.Get();
  return point != nullptr ? point->GetTransform() : GetTransform();
}

bool HitScanWeaponUnit::OnFiringVehicle(const engine::RaycastHit& hit) const {
  const engine::SceneObject* root = rootTransform.Get();
  // Matches by the rigidbody's owner, so a collider without a rigidbody never counts as the
  // vehicle's own.
  return ignoreHierarchyCollision && root != nullptr && hit.rigidbody != nullptr && &hit.rigidbody->Owner() == root;
}

void HitScanWeaponUnit::CastAll(std::vector<engine::RaycastHit>& out) const {
  const engine::Transform& muzzle = SpawnPoint();
  engine::Physics::RaycastAll(muzzle.Position(), muzzle.Forward(), out, range, hitMask,
                              ignoreTriggerColliders ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide);
  // HitScan takes the first acceptable hit, which is the nearest only because of this sort.
  std::sort(out.begin(), out.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
}

void HitScanWeaponUnit::HitScan(bool effectHealth) {
  CastAll(hits_);
  for (const engine::RaycastHit& hit : hits_) {
    // The ray passes through the vehicle's own parts and goes on to the next hit.
    if (OnFiringVehicle(hit)) continue;
    const engine::RaycastHit first = hit;  // listeners may scan again and refill the buffer
    OnHit(first);
    if (effectHealth) ApplyHealthEffects(first, true);
    onHitScan.Invoke();
    return;
  }
  onHitScan.Invoke();
  OnNoHit();
}

void HitScanWeaponUnit::OnHit(const engine::RaycastHit& hit) {
  for (const engine::TemplateRef& ref : hitPointSpawnObjects) {
    pooling::PoolManager::GetOrSpawn(ref, hit.point, engine::IdentityRotation());
  }
  onHit.Invoke(hit);
}

void HitScanWeaponUnit::OnNoHit() { onNoHit.Invoke(); }

void HitScanWeaponUnit::ApplyHealthEffects(const engine::RaycastHit& hit, bool useRangeCurve) const {
  if (hit.collider == nullptr) return;
  DamageReceiver* receiver = hit.collider->Owner().GetComponent<DamageReceiver>();
  if (receiver == nullptr) return;
  float f = 1.0f;
  if (useRangeCurve) {
    const float distance = glm::length(hit.point - SpawnPoint().Position());
    // The curve is read at the fraction of range covered: a hit at 250 with range 1000 reads it at
    // 0.25. A range of zero reads the start.
    f = effectOverRange.Evaluate(range > 0.0f ? distance / range : 0.0f);
  }
  // Turns per-second amounts into this frame's share: 100 per second over a 0.02 s frame gives 2.
  const float s = timeBasedDamageHealing ? engine::Time::DeltaTime() : 1.0f;
  const HealthType* type = receiver->GetHealthType();
  engine::Transform* source = rootTransform ? &rootTransform->GetTransform() : nullptr;
  const float damage = f * healthModifier.GetDamage(type) * s;
  if (damage != 0.0f) receiver->Damage(damage, hit.point, healthModifier.healthModifierType, source);
  const float healing = f * healthModifier.GetHealing(type) * s;
  if (healing != 0.0f) receiver->Heal(healing, hit.point, healthModifier.healthModifierType, source);
}

void HitScanWeaponUnit::Aim(const engine::Vector3& position) {
  engine::Transform& muzzle = SpawnPoint();
  // The unit's own up vector fixes the roll, so the muzzle stays level with its mount.
  muzzle.LookAt(position, GetTransform().Up());
}

void HitScanWeaponUnit::ClearAim() { SpawnPoint().SetLocalRotation(engine::IdentityRotation()); }

}  // namespace tarsk::kestrel

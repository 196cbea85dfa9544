/*
 * Turns a held trigger into a continuous sweep. StartTriggering and StopTriggering only record the
 * state and the time it changed; OnFrame derives emission, volume and the sweep from those two.
 * While firing, Sweep goes through everything the sphere touches, nearest first, and applies the
 * health modifier to the receivers. TriggerOnce keeps the base's empty body, so a single-shot
 * action does nothing here.
 */
#include "game/vehicle_combat/weapons/VolumetricWeaponUnit.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/pooling/PoolManager.h"

namespace tarsk::kestrel {

void VolumetricWeaponUnit::OnCreate() {
  // Resolved once, at creation, so a later change of parent does not update it. Sweep needs it
  // both to skip own hits and as the source of the damage.
  if (!rootTransform) rootTransform = &GetTransform().Root().Owner();
  if (engine::AudioSource* a = m_Audio.Get()) a->volume = 0.0f;
  if (engine::ParticleSystem* p = m_ParticleSystem.Get()) p->emissionEnabled = false;
  hits_.reserve(16);
}

engine::Transform& VolumetricWeaponUnit::SpawnPoint() const {
  engine::SceneObject* point = spawnPoint.Get();
  return point != nullptr ? point->GetTransform() : GetTransform();
}

void VolumetricWeaponUnit::StartTriggering() {
  firing = true;
  firingStateChangeTime = engine::Time::SinceStart();
}

void VolumetricWeaponUnit::StopTriggering() {
  firing = false;
  firingStateChangeTime = engine::Time::SinceStart();
}

void VolumetricWeaponUnit::OnFrame() {
  // The particle system advances itself each frame; here only emission and volume follow.
  const float ramp =
      rampDuration > 0.0f
          ? engine::Clamp01(static_cast<float>(engine::Time::SinceStart() - firingStateChangeTime) / rampDuration)
          : 1.0f;
  if (engine::ParticleSystem* p = m_ParticleSystem.Get()) p->emissionEnabled = firing;
  if (firing) Sweep();
  // With a ramp of 0.3 s, the volume is half of maxVolume 0.15 s after the press; after a release
  // it falls by the same ramp. The initial change time of -1000 keeps a unit that has not fired
  // yet silent.
  if (engine::AudioSource* a = m_Audio.Get()) a->volume = maxVolume * (firing ? ramp : 1.0f - ramp);
}

void VolumetricWeaponUnit::Sweep() {
  const engine::Transform& muzzle = SpawnPoint();
  engine::Physics::SphereCastAll(
      muzzle.Position(), radius, muzzle.Forward(), hits_, range, hitMask,
      ignoreTriggerColliders ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide);
  std::sort(hits_.begin(), hits_.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
  const engine::SceneObject* root = rootTransform.Get();
  engine::Transform* source = root != nullptr ? &rootTransform->GetTransform() : nullptr;
  // At 0.02 s per frame a time-based 50 becomes 1 point; otherwise the full amount lands on every
  // firing frame.
  const float s = timeBasedDamageHealing ? engine::Time::DeltaTime() : 1.0f;
  for (const engine::RaycastHit& hit : hits_) {
    // Skips a hit only if its rigidbody sits on the root object itself; a collider without a
    // rigidbody still counts.
    if (ignoreHierarchyCollision && root != nullptr && hit.rigidbody != nullptr && &hit.rigidbody->Owner() == root) {
      continue;
    }
    for (const engine::TemplateRef& ref : hitPointSpawnObjects) {
      pooling::PoolManager::GetOrSpawn(ref, hit.point, engine::IdentityRotation());
    }
    onHit.Invoke(hit);
    DamageReceiver* receiver = hit.collider != nullptr ? hit.collider->Owner().GetComponent<DamageReceiver>() : nullptr;
    // Spawned objects and onHit come before this test, so scenery without a receiver gets them
    // too.
    if (receiver == nullptr) continue;
    const HealthType* type = receiver->GetHealthType();
    const float damage = healthModifier.GetDamage(type) * s;
    if (damage != 0.0f) receiver->Damage(damage, hit.point, healthModifier.healthModifierType, source);
    const float healing = healthModifier.GetHealing(type) * s;
    if (healing != 0.0f) receiver->Heal(healing, hit.point, healthModifier.healthModifierType, source);
  }
  onHitScan.Invoke();
  onNoHit.Invoke();
}

}  // namespace tarsk::kestrel

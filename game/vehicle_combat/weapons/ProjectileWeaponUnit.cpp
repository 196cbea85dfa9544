/*
 * Launches projectiles from a template and reports that template's statistics. A launch goes from
 * pool or spawn, through sender and velocity setup, to the launch event. The statistics come from
 * a cached prototype object instead of a launched shot, so they can be read before anything is
 * fired.
 */
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/pooling/ObjectPool.h"
#include "game/vehicle_combat/pooling/PoolManager.h"
#include "game/vehicle_combat/projectiles/Projectile.h"

namespace tarsk::kestrel {

void ProjectileWeaponUnit::OnCreate() {
  if (!rootTransform) SetRootTransform(&GetTransform().Root());
}

// Root object and body change together here, so inherited velocity comes from the same vehicle
// that is named as sender. A null root clears both.
void ProjectileWeaponUnit::SetRootTransform(engine::Transform* root) {
  rootTransform = root != nullptr ? &root->Owner() : nullptr;
  rBody = root != nullptr ? root->Owner().GetComponent<engine::Rigidbody>() : nullptr;
}

void ProjectileWeaponUnit::OnSceneStart() {
  if (usePoolManager && pooling::PoolManager::Instance() == nullptr) {
    // From here on shots are spawned directly, and Prototype() makes its own copy too.
    usePoolManager = false;
    engine::Log::Warning("No PoolManager component found in scene, please add one to pool projectiles.");
  }
}

engine::Transform& ProjectileWeaponUnit::SpawnPoint() const {
  engine::SceneObject* point = spawnPoint.Get();
  return point != nullptr ? point->GetTransform() : GetTransform();
}

void ProjectileWeaponUnit::TriggerOnce() {
  if (!projectileTemplate.IsSet()) return;
  const engine::Transform& muzzle = SpawnPoint();
  engine::SceneObject* shot =
      pooling::PoolManager::GetOrSpawn(projectileTemplate, muzzle.Position(), muzzle.Rotation(), usePoolManager);
  Projectile* projectile = shot != nullptr ? shot->GetComponent<Projectile>() : nullptr;
  if (projectile == nullptr) return;
  projectile->SetSenderRootTransform(rootTransform ? &rootTransform->GetTransform() : nullptr);
  if (engine::Rigidbody* body = rBody.Get(); addLauncherVelocityToProjectile && body != nullptr) {
    projectile->AddVelocity(body->Velocity());
  }
  // Comes last so that listeners, such as a missile weapon setting a target, receive a projectile
  // that already has its sender and launcher velocity.
  onProjectileLaunched.Invoke(projectile);
}

void ProjectileWeaponUnit::Aim(const engine::Vector3& position) {
  if (!aimAssistEnabled) return;
  SpawnPoint().LookAt(position, GetTransform().Up());
}

// Resets to the identity local rotation, not to the one held before Aim(), so a muzzle's rest pose
// has to be identity relative to its parent.
void ProjectileWeaponUnit::ClearAim() { SpawnPoint().SetLocalRotation(engine::IdentityRotation()); }

const Projectile* ProjectileWeaponUnit::Prototype() const {
  if (!projectileTemplate.IsSet()) return nullptr;
  // Looked up on the first query and then reused by Speed(), Range() and Damage().
  if (!prototype_) {
    // A copy from the pool when there is one (it is the same template), else a resting copy of
    // our own; statistics are read when menus ask, never in the fight.
    auto* self = const_cast<ProjectileWeaponUnit*>(this);
    if (pooling::PoolManager* manager = pooling::PoolManager::Instance(); usePoolManager && manager != nullptr) {
      pooling::ObjectPool& pool = manager->GetObjectPool(projectileTemplate);
      // Asks for one object up front, since a pool that has not been used yet may have nothing in
      // its list to read.
      pool.Reserve(1);
      if (!pool.objectList.empty()) self->prototype_ = pool.objectList.front();
    }
    if (!prototype_) {
      engine::ObjectTemplates::SpawnOptions options;
      // Inactive, because this copy is there to be read and must not act as a shot.
      options.inactive = true;
      self->prototype_ = &engine::Spawn(projectileTemplate.name, options);
    }
  }
  return prototype_->GetComponent<Projectile>();
}

float ProjectileWeaponUnit::Speed() const {
  const Projectile* p = Prototype();
  return p != nullptr ? p->Speed() : 0.0f;
}

float ProjectileWeaponUnit::Range() const {
  const Projectile* p = Prototype();
  return p != nullptr ? p->Range() : 0.0f;
}

float ProjectileWeaponUnit::Damage(const HealthType* healthType) const {
  const Projectile* p = Prototype();
  return p != nullptr ? p->Damage(healthType) : 0.0f;
}

}  // namespace tarsk::kestrel

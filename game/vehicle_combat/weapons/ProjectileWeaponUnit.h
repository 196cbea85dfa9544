#pragma once
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/weapons/WeaponUnit.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

class Projectile;

// A launcher: each action puts one projectile (from the pool when there is one) at the muzzle,
// tells it who fired it and, if asked, adds the vehicle's velocity.
class ProjectileWeaponUnit : public WeaponUnit {
 public:
  engine::Handle<engine::SceneObject> spawnPoint;  ///< the unit's own object when unset
  engine::TemplateRef projectileTemplate;
  bool usePoolManager = true;
  bool addLauncherVelocityToProjectile = false;
  Event<Projectile*> onProjectileLaunched;
  engine::Handle<engine::SceneObject> rootTransform;
  engine::Handle<engine::Rigidbody> rBody;  ///< the root's body

  const engine::TemplateRef& ProjectileTemplate() const { return projectileTemplate; }
  void SetRootTransform(engine::Transform* root);

  void TriggerOnce() override;
  void Aim(const engine::Vector3& position) override;
  void ClearAim() override;
  // The template projectile's figures (0 without a template).
  float Speed() const override;
  float Range() const override;
  float Damage(const HealthType* healthType) const override;

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  engine::Transform& SpawnPoint() const;
  const Projectile* Prototype() const;

  engine::Handle<engine::SceneObject> prototype_;  // an inactive copy read for the statistics
};

}  // namespace tarsk::kestrel

#pragma once
#include <limits>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/damage/HealthModifier.h"
#include "game/vehicle_combat/weapons/WeaponUnit.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

// An instant ray from the muzzle: the first collider on it that is not the firing vehicle is hit
// and, when asked, damaged by the unit's health modifier, scaled by the range curve.
class HitScanWeaponUnit : public WeaponUnit {
 public:
  engine::Handle<engine::SceneObject> spawnPoint;  ///< muzzle; the unit's own object when unset
  float range = 1000.0f;
  std::vector<engine::TemplateRef> hitPointSpawnObjects;
  engine::LayerMask hitMask = engine::LayerMasks::kDefaultRaycast;
  bool ignoreTriggerColliders = true;
  bool ignoreHierarchyCollision = true;
  bool timeBasedDamageHealing = false;  ///< damage per second, scaled by the frame time
  HealthModifier healthModifier;
  engine::AnimationCurve effectOverRange = engine::AnimationCurve::Linear(0, 1, 1, 1);
  Event<> onHitScan;
  Event<const engine::RaycastHit&> onHit;
  Event<> onNoHit;
  engine::Handle<engine::SceneObject> rootTransform;  ///< the firing vehicle; the hierarchy's root when unset

  void SetRootTransform(engine::Transform* root);
  engine::Transform& SpawnPoint() const;

  // Casts the ray; with `effectHealth` the first usable hit takes damage and healing.
  virtual void HitScan(bool effectHealth);
  virtual void OnHit(const engine::RaycastHit& hit);
  virtual void OnNoHit();

  bool TimeBasedDamageHealing() const override { return timeBasedDamageHealing; }
  void SetTimeBasedDamageHealing(bool timeBased) override { timeBasedDamageHealing = timeBased; }
  float Damage(const HealthType* healthType) const override { return healthModifier.GetDamage(healthType); }
  float Speed() const override { return std::numeric_limits<float>::infinity(); }
  float Range() const override { return range; }
  void Aim(const engine::Vector3& position) override;
  void ClearAim() override;

  void OnCreate() override;

 protected:
  // True for a hit on the firing vehicle's own body.
  bool OnFiringVehicle(const engine::RaycastHit& hit) const;
  // Damage and healing of one hit; `useRangeCurve` false for the volume sweep.
  void ApplyHealthEffects(const engine::RaycastHit& hit, bool useRangeCurve) const;
  void CastAll(std::vector<engine::RaycastHit>& out) const;

  std::vector<engine::RaycastHit> hits_;  // kept between scans so a warm unit never allocates
};

}  // namespace tarsk::kestrel

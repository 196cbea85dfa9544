#pragma once
#include <limits>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/damage/HealthModifier.h"
#include "game/vehicle_combat/weapons/WeaponUnit.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

// A stream (a flamethrower): while firing, a sphere swept from the muzzle hits every receiver in
// its path each frame, damaging or healing per second when time-based; emission and sound ramp
// with the trigger.
class VolumetricWeaponUnit : public WeaponUnit {
 public:
  engine::Handle<engine::SceneObject> spawnPoint;  ///< the unit's own object when unset
  float range = 1000.0f;
  float radius = 5.0f;
  std::vector<engine::TemplateRef> hitPointSpawnObjects;
  engine::LayerMask hitMask = engine::LayerMasks::kDefaultRaycast;
  bool ignoreTriggerColliders = true;
  bool ignoreHierarchyCollision = true;
  bool timeBasedDamageHealing = false;
  HealthModifier healthModifier;
  Event<> onHitScan;
  Event<const engine::RaycastHit&> onHit;
  Event<> onNoHit;
  engine::Handle<engine::SceneObject> rootTransform;
  bool firing = false;
  double firingStateChangeTime = -1000.0;
  engine::Handle<engine::ParticleSystem> m_ParticleSystem;
  engine::Handle<engine::AudioSource> m_Audio;
  float maxVolume = 1.0f;
  float rampDuration = 0.3f;  ///< seconds

  void StartTriggering() override;
  void StopTriggering() override;
  bool TimeBasedDamageHealing() const override { return timeBasedDamageHealing; }
  void SetTimeBasedDamageHealing(bool timeBased) override { timeBasedDamageHealing = timeBased; }
  float Damage(const HealthType* healthType) const override { return healthModifier.GetDamage(healthType); }
  float Speed() const override { return std::numeric_limits<float>::infinity(); }
  float Range() const override { return range; }

  void Sweep();

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Transform& SpawnPoint() const;

  std::vector<engine::RaycastHit> hits_;
};

}  // namespace tarsk::kestrel

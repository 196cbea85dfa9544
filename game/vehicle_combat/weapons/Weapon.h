#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/resources/ResourceHandler.h"
#include "game/vehicle_combat/weapons/Conditions.h"
#include "game/vehicle_combat/weapons/IAimer.h"
#include "game/vehicle_combat/weapons/MultiWeaponFiringMode.h"
#include "game/vehicle_combat/weapons/WeaponUnit.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

class Triggerable;

// Fires its units when its triggerable acts: all together or in turn, once its module is active,
// its conditions hold, its units can fire and its resource handlers (ammunition, heat) allow it.
class Weapon : public engine::Component, public IAimer {
 public:
  engine::Handle<Triggerable> triggerable;              ///< the own object's when unset
  engine::Handle<engine::SceneObject> module;           ///< the module it belongs to; an inactive one cannot fire
  std::vector<engine::Handle<WeaponUnit>> weaponUnits;  ///< those below it when left empty
  Conditions firingConditions;
  MultiWeaponFiringMode multiWeaponFiringMode = MultiWeaponFiringMode::Simultaneous;
  bool specifySequentialFiringStartIndex = false;
  int sequentialFiringStartIndex = 0;
  bool applyResourceUsagePerWeaponUnit = true;
  std::vector<resource_system::ResourceHandler> resourceHandlers;
  int nextTriggerIndex = -1;
  int numWeaponUnits = 0;
  bool triggering = false;
  bool aimingEnabled = true;

  Triggerable* GetTriggerable() const { return triggerable.Get(); }
  const std::vector<engine::Handle<WeaponUnit>>& WeaponUnits() const { return weaponUnits; }
  Conditions& FiringConditions() { return firingConditions; }
  MultiWeaponFiringMode GetMultiWeaponFiringMode() const { return multiWeaponFiringMode; }
  void SetMultiWeaponFiringMode(MultiWeaponFiringMode mode) { multiWeaponFiringMode = mode; }
  const std::vector<resource_system::ResourceHandler>& ResourceHandlers() const { return resourceHandlers; }

  // Damage per second against a health type: per-shot units times the fire rate, time-based
  // units as they are.
  virtual float Damage(const HealthType* healthType) const;
  virtual float Speed() const;
  virtual float Range() const;
  virtual float FireRate() const;

  void SetAimingEnabled(bool enabled) override { aimingEnabled = enabled; }
  void Aim(const engine::Vector3& position) override;
  void ClearAim() override;

  virtual void StartTriggering();
  virtual void StopTriggering();
  virtual void TriggerOnce();
  virtual void StartTriggeringWeaponUnit(int index);
  virtual void StopTriggeringWeaponUnit(int index);
  virtual void TriggerWeaponUnitOnce(int index);
  virtual bool CanTriggerWeapon();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDeactivate() override;
  void OnFrame() override;

 protected:
  WeaponUnit* UnitAt(int index) const;
  // How many resource changes one action costs.
  int NumResourceChanges() const;
};

}  // namespace tarsk::kestrel

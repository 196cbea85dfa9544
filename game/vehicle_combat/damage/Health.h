#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/loadout/ModuleManager.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace tarsk::kestrel {

// A vehicle's health: every damageable of the vehicle and of the modules mounted on it, with
// totals by health type and switches for all of them at once.
class Health : public ModuleManager {
 public:
  engine::Handle<Vehicle> vehicle;
  std::vector<engine::Handle<Damageable>> damageables;
  bool handleCollisionEvents = true;
  bool overrideDamageableDefaultSettings = false;
  bool isDamageable = true;
  bool isHealable = true;
  Event<const engine::Collision&> onCollisionEnter;

  const std::vector<engine::Handle<Damageable>>& Damageables() const { return damageables; }

  float GetMaxHealthByType(const HealthType* type) const;
  float GetCurrentHealthByType(const HealthType* type) const;
  /// Current ÷ maximum of that type; 0 when the maximum is 0.
  float GetCurrentHealthFractionByType(const HealthType* type) const;
  /// Restores every damageable with a full refill.
  void ResetHealth();
  void DestroyAllDamageables();
  void SetDamageableAll(bool damageable);
  void SetHealableAll(bool healable);

  void OnModuleMounted(Module& module) override;
  void OnModuleUnmounted(Module& module) override;
  void OnCreate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  std::vector<Damageable*> ModuleDamageables(Module& module) const;
  void ApplyOverrides(Damageable& d) const;
};

}  // namespace tarsk::kestrel

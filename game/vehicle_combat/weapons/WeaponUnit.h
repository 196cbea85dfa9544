#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/vehicle_combat/damage/HealthType.h"

namespace tarsk::kestrel {

// One muzzle of a weapon: an instant ray, a beam, a volume sweep or a projectile launcher. The
// weapon starts, stops and fires its units; info panels read their statistics.
class WeaponUnit : public engine::Component {
 public:
  bool aimAssistEnabled = true;

  bool AimAssistEnabled() const { return aimAssistEnabled; }
  void SetAimAssistEnabled(bool enabled) { aimAssistEnabled = enabled; }

  virtual void StartTriggering() {}
  virtual void StopTriggering() {}
  virtual bool CanTrigger() const { return true; }
  virtual void TriggerOnce() {}
  // Damage per second (a beam) rather than per shot.
  virtual bool TimeBasedDamageHealing() const { return false; }
  virtual void SetTimeBasedDamageHealing(bool /*timeBased*/) {}
  virtual float Damage(const HealthType* /*healthType*/) const { return 0.0f; }
  virtual float Speed() const { return 0.0f; }
  virtual float Range() const { return 0.0f; }
  virtual void Aim(const engine::Vector3& /*position*/) {}
  virtual void ClearAim() {}
};

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "game/vehicle_combat/damage/HealthModifierType.h"
#include "game/vehicle_combat/damage/HealthType.h"

namespace tarsk::kestrel {

struct HealthModifierValue {
  const HealthType* healthType = nullptr;
  float value = 0.0f;
};

// How much a weapon, projectile or volume damages or heals, with per-health-type overrides
// (a shield may take more from an energy weapon than armour does).
struct HealthModifier {
  const HealthModifierType* healthModifierType = nullptr;
  float defaultDamageValue = 0.0f;
  std::vector<HealthModifierValue> damageOverrideValues;
  float defaultHealingValue = 0.0f;
  std::vector<HealthModifierValue> healingOverrideValues;

  /// The first override for this health type, else the default.
  float GetDamage(const HealthType* type) const { return Lookup(damageOverrideValues, type, defaultDamageValue); }
  float GetHealing(const HealthType* type) const { return Lookup(healingOverrideValues, type, defaultHealingValue); }

 private:
  static float Lookup(const std::vector<HealthModifierValue>& values, const HealthType* type, float fallback) {
    for (const HealthModifierValue& v : values) {
      if (v.healthType == type) return v.value;
    }
    return fallback;
  }
};

}  // namespace tarsk::kestrel

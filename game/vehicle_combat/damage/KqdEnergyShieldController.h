#pragma once
#include "engine/core/Gradient.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/damage/EnergyShieldController.h"

namespace tarsk::kestrel {

// A shield's glow driven by its damageable: each hit or heal lights a spot coloured by the
// shield's remaining health (or a fixed colour), brighter for bigger hits, and the rim shows
// how much of the shield is left.
class KqdEnergyShieldController : public EnergyShieldController {
 public:
  engine::Handle<Damageable> damageable;  ///< its own, else the first below the root
  engine::Gradient healthBasedColor;
  bool healthBasedRimColor = true;
  bool damageBasedEffectStrength = true;
  float damageToEffectStrength = 0.1f;
  bool overrideDamageEffectColor = false;
  engine::Vector4 damageEffectColorOverride{0.075f, 0.5f, 1.0f, 1.0f};
  bool healBasedEffectStrength = true;
  float healToEffectStrength = 0.1f;
  bool overrideHealEffectColor = false;
  engine::Vector4 healEffectColorOverride{1.0f, 0.0f, 0.5f, 1.0f};

  void UpdateEffects() override;
  void OnCreate() override;

 private:
  void OnHit(float amount, const engine::Vector3& point, bool healing);
};

}  // namespace tarsk::kestrel

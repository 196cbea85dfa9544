/*
 * Translates a damageable's damage and heal events into coloured spots on the shield, and its
 * remaining health into the rim colour. OnCreate finds the damageable and subscribes, OnHit works
 * out colour and strength for ShowEffect, and UpdateEffects refreshes the rim after the base class
 * has done its own update.
 */
#include "game/vehicle_combat/damage/KqdEnergyShieldController.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

void KqdEnergyShieldController::OnCreate() {
  EnergyShieldController::OnCreate();
  // A damageable wired beforehand is kept; the search tries this object first and then everything
  // under the root.
  if (!damageable) damageable = Owner().GetComponent<Damageable>();
  if (!damageable) damageable = GetTransform().Root().Owner().GetComponentInChildren<Damageable>(true);
  Damageable* d = damageable.Get();
  if (d == nullptr) return;
  d->onDamaged.Subscribe([this](float amount, engine::Vector3 point, const HealthModifierType*,
                                engine::Transform*) { OnHit(amount, point, false); },
                         this);
  d->onHealed.Subscribe([this](float amount, engine::Vector3 point, const HealthModifierType*,
                               engine::Transform*) { OnHit(amount, point, true); },
                        this);
}

void KqdEnergyShieldController::OnHit(float amount, const engine::Vector3& point, bool healing) {
  const Damageable* d = damageable.Get();
  if (d == nullptr) return;
  const bool overridden = healing ? overrideHealEffectColor : overrideDamageEffectColor;
  engine::Vector4 colour = overridden ? (healing ? healEffectColorOverride : damageEffectColorOverride)
                                      : healthBasedColor.Evaluate(d->CurrentHealthFraction());
  // A hit of 20 at the default 0.1 multiplies the colour by 2, alpha included. With the flag off
  // the colour goes out unscaled, whatever the size of the hit.
  if (healing ? healBasedEffectStrength : damageBasedEffectStrength) {
    colour *= amount * (healing ? healToEffectStrength : damageToEffectStrength);
  }
  ShowEffect(point, colour);
}

void KqdEnergyShieldController::UpdateEffects() {
  EnergyShieldController::UpdateEffects();
  const Damageable* d = damageable.Get();
  engine::Renderer* renderer = ShieldRenderer();
  // The rim follows current health on each update, so it also shows changes that come without a
  // hit, such as recharging.
  if (healthBasedRimColor && d != nullptr && renderer != nullptr) {
    renderer->GetMaterial().SetColor("_RimColor", healthBasedColor.Evaluate(d->CurrentHealthFraction()));
  }
}

}  // namespace tarsk::kestrel

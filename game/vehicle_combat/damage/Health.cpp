/*
 * Keeps one list of damageable parts and answers or acts for all of them by walking it. OnCreate
 * fills the list from the object's children, and mounting or unmounting a module adds or removes
 * that module's parts. The list holds handles, so the totals and switches look each part up and
 * skip one that no longer resolves. Collisions and the vehicle's restore event arrive here and are
 * passed down.
 */
#include "game/vehicle_combat/damage/Health.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/loadout/Module.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"

namespace tarsk::kestrel {

void Health::OnCreate() {
  vehicle = Owner().GetComponent<Vehicle>();
  if (Vehicle* v = vehicle.Get()) v->onRestored.Subscribe([this] { ResetHealth(); }, this);
  for (DamageReceiver* r : Owner().GetComponentsInChildren<DamageReceiver>(true)) {
    // Each receiver below this object gets the collisions reported to it, unless
    // handleCollisionEvents is off and OnCollisionEnter stops them.
    onCollisionEnter.Subscribe([r](const engine::Collision& c) { r->OnCollision(c); }, r);
  }
  damageables.clear();
  for (Damageable* d : Owner().GetComponentsInChildren<Damageable>(true)) {
    damageables.emplace_back(d);
    ApplyOverrides(*d);
  }
}

void Health::OnCollisionEnter(const engine::Collision& collision) {
  if (handleCollisionEvents) onCollisionEnter.Invoke(collision);
}

void Health::ApplyOverrides(Damageable& d) const {
  if (!overrideDamageableDefaultSettings) return;
  d.SetDamageable(isDamageable);
  d.SetHealable(isHealable);
}

std::vector<Damageable*> Health::ModuleDamageables(Module& module) const {
  // A module with a health of its own (a shield generator) brings that health's parts.
  Health* own = module.Owner().GetComponentInChildren<Health>(true);
  // The search may find this very health, whose list names parts outside the module; the module's
  // own children are searched instead.
  if (own != nullptr && own != this) {
    std::vector<Damageable*> out;
    for (const auto& h : own->damageables) {
      if (Damageable* d = h.Get()) out.push_back(d);
    }
    return out;
  }
  return module.Owner().GetComponentsInChildren<Damageable>(true);
}

void Health::OnModuleMounted(Module& module) {
  for (Damageable* d : ModuleDamageables(module)) {
    // The part may already be listed, say from the scan in OnCreate, and a second entry would
    // count its health twice in the totals.
    if (std::find(damageables.begin(), damageables.end(), d) == damageables.end()) damageables.emplace_back(d);
    ApplyOverrides(*d);
  }
}

void Health::OnModuleUnmounted(Module& module) {
  for (Damageable* d : ModuleDamageables(module)) {
    std::erase_if(damageables, [d](const engine::Handle<Damageable>& h) { return h.Get() == d; });
  }
}

float Health::GetMaxHealthByType(const HealthType* type) const {
  float total = 0.0f;
  for (const auto& h : damageables) {
    // Types match by address, so a null type totals the parts that have none.
    if (const Damageable* d = h.Get(); d != nullptr && d->GetHealthType() == type) total += d->HealthCapacity();
  }
  return total;
}

float Health::GetCurrentHealthByType(const HealthType* type) const {
  float total = 0.0f;
  for (const auto& h : damageables) {
    if (const Damageable* d = h.Get(); d != nullptr && d->GetHealthType() == type) total += d->CurrentHealth();
  }
  return total;
}

float Health::GetCurrentHealthFractionByType(const HealthType* type) const {
  const float max = GetMaxHealthByType(type);
  // A part at 0 health still counts in the maximum: two parts of capacity 100, at 0 and 50, give
  // 50 / 200 = 0.25.
  return max != 0.0f ? GetCurrentHealthByType(type) / max : 0.0f;
}

void Health::ResetHealth() {
  for (const auto& h : damageables) {
    if (Damageable* d = h.Get()) d->Restore(true);
  }
}

void Health::DestroyAllDamageables() {
  for (const auto& h : damageables) {
    if (Damageable* d = h.Get()) d->Destroy();
  }
}

void Health::SetDamageableAll(bool damageable) {
  for (const auto& h : damageables) {
    if (Damageable* d = h.Get()) d->SetDamageable(damageable);
  }
}

void Health::SetHealableAll(bool healable) {
  for (const auto& h : damageables) {
    if (Damageable* d = h.Get()) d->SetHealable(healable);
  }
}

}  // namespace tarsk::kestrel

/*
 * Passes the actions of a triggerable on to the weapon's units, behind one gate, CanTriggerWeapon.
 * A held trigger goes through StartTriggering, after which OnFrame asks the gate again each frame
 * and stops the weapon when it refuses; a single action goes through TriggerOnce. Handlers marked
 * perSecond are paid in OnFrame, the others in TriggerOnce. In sequential mode nextTriggerIndex
 * carries the turn from one action to the next.
 */
#include "game/vehicle_combat/weapons/Weapon.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/weapons/Triggerable.h"

namespace tarsk::kestrel {

void Weapon::OnCreate() {
  if (!triggerable) triggerable = Owner().GetComponent<Triggerable>();
  if (weaponUnits.empty()) {
    for (WeaponUnit* unit : Owner().GetComponentsInChildren<WeaponUnit>(true)) weaponUnits.emplace_back(unit);
  }
  if (Triggerable* t = triggerable.Get()) {
    t->onStartTriggering.Subscribe([this] { StartTriggering(); }, this);
    t->onStopTriggering.Subscribe([this] { StopTriggering(); }, this);
    t->onAction.Subscribe([this] { TriggerOnce(); }, this);
  }
  // A snapshot: units added to or removed from the list later do not change it, which is why the
  // methods below use the list's own size.
  numWeaponUnits = static_cast<int>(weaponUnits.size());
}

// -1 marks a weapon without units; UnitAt answers nullptr for it, so a sequential weapon then
// fires nothing.
void Weapon::OnSceneStart() { nextTriggerIndex = weaponUnits.empty() ? -1 : 0; }

// Without this, units started earlier would not be told to stop when the weapon is switched off.
void Weapon::OnDeactivate() { StopTriggering(); }

WeaponUnit* Weapon::UnitAt(int index) const {
  if (index < 0 || index >= static_cast<int>(weaponUnits.size())) return nullptr;
  return weaponUnits[static_cast<std::size_t>(index)].Get();
}

// Four units firing together cost 4 changes when usage counts per unit; in sequential mode an
// action costs 1, as one unit fires.
int Weapon::NumResourceChanges() const {
  const bool perUnit = multiWeaponFiringMode == MultiWeaponFiringMode::Simultaneous && applyResourceUsagePerWeaponUnit;
  return perUnit ? static_cast<int>(weaponUnits.size()) : 1;
}

bool Weapon::CanTriggerWeapon() {
  // An id index of 0 means no module was assigned, which is no obstacle. An assigned module that
  // is gone or inactive blocks the weapon.
  if (engine::SceneObject* m = module.Get(); module.Id().index != 0 && (m == nullptr || !m->IsActiveInHierarchy())) {
    return false;
  }
  if (!firingConditions.ConditionsMet()) return false;
  if (multiWeaponFiringMode == MultiWeaponFiringMode::Sequential) {
    if (nextTriggerIndex != -1) {
      const WeaponUnit* unit = UnitAt(nextTriggerIndex);
      if (unit == nullptr || !unit->CanTrigger()) return false;
    }
  } else {
    // One missing or unready unit holds back the whole salvo.
    for (const auto& h : weaponUnits) {
      const WeaponUnit* unit = h.Get();
      if (unit == nullptr || !unit->CanTrigger()) return false;
    }
  }
  // Handlers are asked last, since asking can change a container: a weapon already refused for
  // another reason leaves them untouched.
  const int n = NumResourceChanges();
  for (const resource_system::ResourceHandler& handler : resourceHandlers) {
    if (!handler.Ready(n)) return false;  // a refusal can empty the container
  }
  return true;
}

void Weapon::StartTriggering() {
  if (!CanTriggerWeapon()) return;
  if (multiWeaponFiringMode == MultiWeaponFiringMode::Sequential) {
    if (WeaponUnit* unit = UnitAt(nextTriggerIndex)) {
      unit->StartTriggering();
      const Triggerable* t = triggerable.Get();
      if (t != nullptr && t->triggerMode == Triggerable::TriggerMode::OnOff) {
        // In OnOff mode the turn passes on at the start of a burst, so three units go 0, 1, 2, 0
        // over four presses. In the other modes TriggerOnce moves it.
        nextTriggerIndex = (nextTriggerIndex + 1) % static_cast<int>(weaponUnits.size());
      }
    }
  } else {
    for (const auto& h : weaponUnits) {
      if (WeaponUnit* unit = h.Get()) unit->StartTriggering();
    }
  }
  triggering = true;
}

void Weapon::StopTriggering() {
  // Stops every unit, not just the one at nextTriggerIndex, because in OnOff mode that index has
  // already moved past the unit that is firing.
  for (const auto& h : weaponUnits) {
    if (WeaponUnit* unit = h.Get()) unit->StopTriggering();
    if (specifySequentialFiringStartIndex && !weaponUnits.empty()) nextTriggerIndex = sequentialFiringStartIndex;
  }
  triggering = false;
}

void Weapon::TriggerOnce() {
  if (!CanTriggerWeapon()) return;
  if (multiWeaponFiringMode == MultiWeaponFiringMode::Sequential) {
    if (WeaponUnit* unit = UnitAt(nextTriggerIndex)) {
      unit->TriggerOnce();
      nextTriggerIndex = (nextTriggerIndex + 1) % static_cast<int>(weaponUnits.size());
    }
  } else {
    for (const auto& h : weaponUnits) {
      if (WeaponUnit* unit = h.Get()) unit->TriggerOnce();
    }
  }
  const int n = NumResourceChanges();
  for (const resource_system::ResourceHandler& handler : resourceHandlers) {
    if (!handler.perSecond) handler.Implement(n);
  }
}

void Weapon::StartTriggeringWeaponUnit(int index) {
  // The three per-unit calls skip CanTriggerWeapon, charge no resources and leave `triggering`
  // alone; a bad index is ignored.
  if (WeaponUnit* unit = UnitAt(index)) unit->StartTriggering();
}

void Weapon::StopTriggeringWeaponUnit(int index) {
  if (WeaponUnit* unit = UnitAt(index)) unit->StopTriggering();
}

void Weapon::TriggerWeaponUnitOnce(int index) {
  if (WeaponUnit* unit = UnitAt(index)) unit->TriggerOnce();
}

void Weapon::OnFrame() {
  if (!triggering) return;
  if (!CanTriggerWeapon()) {
    StopTriggering();
    return;
  }
  const int n = NumResourceChanges();
  for (const resource_system::ResourceHandler& handler : resourceHandlers) {
    if (handler.perSecond) handler.Implement(n);  // continuous weapons such as beams pay per second
  }
}

void Weapon::Aim(const engine::Vector3& position) {
  if (!aimingEnabled) return;
  for (const auto& h : weaponUnits) {
    if (WeaponUnit* unit = h.Get()) unit->Aim(position);
  }
}

void Weapon::ClearAim() {
  for (const auto& h : weaponUnits) {
    if (WeaponUnit* unit = h.Get()) unit->ClearAim();
  }
}

float Weapon::FireRate() const {
  const Triggerable* t = triggerable.Get();
  return t != nullptr ? t->FireRate() : 1.0f;
}

float Weapon::Damage(const HealthType* healthType) const {
  const float rate = FireRate();
  float sum = 0.0f;
  for (const auto& h : weaponUnits) {
    const WeaponUnit* unit = h.Get();
    if (unit == nullptr) continue;
    // At 5 shots per second a unit doing 10 per shot adds 50, while a time-based unit of 30 adds
    // 30 as it is: 80 together.
    sum += unit->Damage(healthType) * (unit->TimeBasedDamageHealing() ? 1.0f : rate);
  }
  return sum;
}

float Weapon::Speed() const {
  // The first unit speaks for the whole weapon, here and in Range; without one both report 0.
  const WeaponUnit* unit = UnitAt(0);
  return unit != nullptr ? unit->Speed() : 0.0f;
}

float Weapon::Range() const {
  const WeaponUnit* unit = UnitAt(0);
  return unit != nullptr ? unit->Range() : 0.0f;
}

}  // namespace tarsk::kestrel

/*
 * Spreads the vehicle's selected target to its weapons. A change of selection arrives through
 * SetSelectedTarget, which hands it to the missile lockers and recomputes the guns' lead points;
 * OnFrame then steers the turrets and refreshes those points as things move. Mounting and
 * unmounting modules edits the three weapon lists, and leadTargetPositions is resized with them so
 * that entry i stays with gun i.
 */
#include "game/vehicle_combat/weapons/Weapons.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/GunWeapon.h"
#include "game/vehicle_combat/weapons/MissileWeapon.h"
#include "game/vehicle_combat/weapons/Turret.h"

namespace tarsk::kestrel {

void Weapons::OnCreate() {
  if (radar::TargetSelector* selector = weaponsTargetSelector.Get()) {
    selector->onSelectedTargetChanged.Subscribe([this](radar::Trackable* t) { SetSelectedTarget(t); }, this);
    // The subscription reports only later changes, so a target picked before this point has to be
    // fetched here.
    SetSelectedTarget(selector->SelectedTarget());
  }
}

void Weapons::SetSelectedTarget(radar::Trackable* target) {
  selectedTarget_ = target;
  for (const auto& h : missileWeapons) {
    if (MissileWeapon* m = h.Get()) {
      // A null target is passed on as well, so that the lockers do not keep the previous one.
      if (radar::TargetLocker* locker = m->GetTargetLocker()) locker->SetTarget(target);
    }
  }
  UpdateLeadPositions();
}

void Weapons::OnModuleMounted(engine::SceneObject& module) {
  if (GunWeapon* gun = module.GetComponentInChildren<GunWeapon>(true)) gunWeapons.emplace_back(gun);
  if (MissileWeapon* launcher = module.GetComponentInChildren<MissileWeapon>(true)) {
    missileWeapons.emplace_back(launcher);
    // A launcher mounted after the selection was made would otherwise wait for the next change to
    // get its target.
    if (radar::TargetLocker* locker = launcher->GetTargetLocker()) locker->SetTarget(selectedTarget_.Get());
  }
  if (Turret* turret = module.GetComponentInChildren<Turret>(true)) turrets.emplace_back(turret);
  // New entries stay at zero until UpdateLeadPositions next runs with a target.
  leadTargetPositions.resize(gunWeapons.size(), engine::Vector3(0.0f));
}

void Weapons::OnModuleUnmounted(engine::SceneObject& module) {
  auto inModule = [&](const engine::Component* c) {
    // Handles whose component no longer exists count as part of the module, so they are dropped
    // from the lists along the way.
    return c == nullptr || c->GetTransform().IsChildOf(module.GetTransform()) || &c->Owner() == &module;
  };
  std::erase_if(gunWeapons, [&](const engine::Handle<GunWeapon>& h) { return inModule(h.Get()); });
  std::erase_if(missileWeapons, [&](const engine::Handle<MissileWeapon>& h) { return inModule(h.Get()); });
  std::erase_if(turrets, [&](const engine::Handle<Turret>& h) { return inModule(h.Get()); });
  leadTargetPositions.resize(gunWeapons.size(), engine::Vector3(0.0f));
}

float Weapons::GunWeaponRange() const {
  float range = 0.0f;
  for (const auto& h : gunWeapons) {
    // The longest range wins: guns reaching 800 and 1200 give 1200, and no guns give 0.
    if (const GunWeapon* g = h.Get()) range = std::max(range, g->Range());
  }
  return range;
}

const std::vector<engine::Vector3>* Weapons::LeadTargetPositions() const {
  // The list keeps its last values when the target goes away, so callers get nullptr instead of
  // stale points.
  return selectedTarget_ ? &leadTargetPositions : nullptr;
}

engine::Vector3 Weapons::GetAverageLeadTargetPosition(const engine::Vector3& targetPosition,
                                                      const engine::Vector3& targetVelocity) const {
  engine::Vector3 sum(0.0f);
  int count = 0;
  for (const auto& h : gunWeapons) {
    if (const GunWeapon* g = h.Get()) {
      sum += g->GetLeadTargetPosition(targetPosition, targetVelocity);
      ++count;
    }
  }
  // Lead points at x = 10 and x = 14 average to 12. Without a live gun the target's own position
  // is returned, which also avoids dividing by zero.
  return count > 0 ? sum / static_cast<float>(count) : targetPosition;
}

void Weapons::UpdateLeadPositions() {
  leadTargetPositions.resize(gunWeapons.size(), engine::Vector3(0.0f));
  const radar::Trackable* target = selectedTarget_.Get();
  if (target == nullptr) return;
  const engine::Vector3 p = target->GetTransform().Position();
  const engine::Vector3 v = target->Velocity();
  for (std::size_t i = 0; i < gunWeapons.size(); ++i) {
    if (const GunWeapon* g = gunWeapons[i].Get()) leadTargetPositions[i] = g->GetLeadTargetPosition(p, v);
  }
}

void Weapons::OnFrame() {
  for (const auto& h : turrets) {
    Turret* turret = h.Get();
    if (turret == nullptr) continue;
    // Comes before the mode checks below, so a turret given a new mode is already steered by it
    // this frame.
    if (overrideTurretsMode && turret->GetTurretMode() != turretsMode) turret->SetTurretMode(turretsMode);
    if (turret->GetTurretMode() == TurretMode::Auto) turret->SetTarget(selectedTarget_.Get());
    if (turret->GetTurretMode() == TurretMode::Manual && turretTargetTransform) {
      // Manual turrets point where the player aims.
      const bool lock = turret->lockToTarget;
      // The vehicle's snap setting replaces the turret's own for this one call only; the line
      // after TrackPoint restores it.
      turret->lockToTarget = snapTurretsToTarget;
      turret->TrackPoint(turretTargetTransform->GetTransform().Position());
      turret->lockToTarget = lock;
    }
  }
  UpdateLeadPositions();
}

}  // namespace tarsk::kestrel

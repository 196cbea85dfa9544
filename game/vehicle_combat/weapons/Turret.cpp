/*
 * Turns a gimbal towards a target and lets the weapon fine-aim once the target is close to the
 * line of fire. In independent mode each frame picks a target, computes a lead point and turns
 * towards it; auto mode does the same with whatever target was set from outside. In manual mode
 * the frame update leaves the mount alone, and the triggerables manager reads that same mode to
 * decide whether input may fire the weapon.
 */
#include "game/vehicle_combat/weapons/Turret.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/radar/TrackableSceneManager.h"
#include "game/vehicle_combat/weapons/TargetLeader.h"
#include "game/vehicle_combat/weapons/Weapon.h"

namespace tarsk::kestrel {

void Turret::OnCreate() {
  if (!weapon) weapon = Owner().GetComponentInChildren<Weapon>(true);
  // Needs the weapon found above, since applying the mode also switches the weapon's aiming.
  // Writing turretMode directly would miss that.
  SetTurretMode(turretMode);
}

void Turret::SetTurretMode(TurretMode mode) {
  turretMode = mode;
  if (Weapon* w = weapon.Get()) w->SetAimingEnabled(mode == TurretMode::Manual);
}

engine::Transform& Turret::Mount() const {
  engine::SceneObject* g = gimbal.Get();
  return g != nullptr ? g->GetTransform() : GetTransform();
}

void Turret::SetTarget(radar::Trackable* newTarget) { target = newTarget; }

radar::Trackable* Turret::NearestFoe() const {
  const radar::TrackableSceneManager* manager = radar::TrackableSceneManager::Find();
  if (manager == nullptr) return nullptr;
  const engine::Vector3 position = Mount().Position();
  radar::Trackable* best = nullptr;
  // Serves as both range limit and best distance so far. With range 500 and foes at 450, 300 and
  // 400, it falls to 450, then 300, and the last is rejected.
  float bestDistance = acquisitionRange;
  for (const auto& h : manager->Trackables()) {
    radar::Trackable* t = h.Get();
    if (t == nullptr || !t->Activated() || !t->IsActiveAndEnabled()) continue;
    if (!radar::IsHostile(team, t->GetTeam())) continue;  // never a friend, nor a side-less object
    const float d = glm::length(t->GetTransform().Position() - position);
    // A foe exactly at the range limit counts, and of two at equal distance the later in the list
    // wins.
    if (d <= bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

void Turret::UpdateTarget() {
  const radar::TargetSelector* selector = targetSelector.Get();
  // A selector has the final word: when it has nothing selected the target is cleared, with no
  // fallback to the nearest foe.
  radar::Trackable* chosen = selector != nullptr ? selector->SelectedTarget() : NearestFoe();
  if (chosen != target.Get()) SetTarget(chosen);
}

void Turret::TrackTarget() {
  const radar::Trackable* t = target.Get();
  if (t == nullptr) return;
  engine::Transform& mount = Mount();
  engine::Vector3 aim = t->GetTransform().Position();
  const Weapon* w = weapon.Get();
  // Without a body there is no velocity to lead by, and without a weapon no shot speed, so the
  // target's own position is used.
  if (leadTarget && t->Rigidbody() != nullptr && w != nullptr) {
    aim = TargetLeader::GetLeadPosition(mount.Position(), w->Speed(), aim, t->Velocity());
  }
  TrackPoint(aim);
}

void Turret::TrackPoint(const engine::Vector3& aim) {
  engine::Transform& mount = Mount();
  const engine::Vector3 toAim = aim - mount.Position();
  // An aim point on top of the mount gives no direction to turn to, so the rotation is kept.
  if (glm::length(toAim) > 1e-5f) {
    const engine::Quaternion wanted = engine::LookRotation(toAim, engine::kUp);
    mount.SetRotation(
        lockToTarget ? wanted : engine::RotateTowards(mount.Rotation(), wanted, turnRate * engine::Time::DeltaTime()));
  }
  // Measured after turning, so the threshold below judges the mount's new direction.
  firingAngle = engine::AngleDegrees(mount.Forward(), toAim);
  if (aimAssist && weapon) {
    if (firingAngle < aimAssistAngleThreshold) {
      weapon->Aim(aim);
    } else {
      weapon->ClearAim();
    }
  }
}

void Turret::ReturnToCenter() {
  engine::Transform& mount = Mount();
  // Works on the local rotation, so the mount returns to rest relative to its parent, at the same
  // limited rate as tracking.
  mount.SetLocalRotation(
      engine::RotateTowards(mount.LocalRotation(), engine::IdentityRotation(), turnRate * engine::Time::DeltaTime()));
}

void Turret::TurretControlUpdate() { TrackTarget(); }

void Turret::OnFrame() {
  switch (turretMode) {
    case TurretMode::Independent:
      // Chosen before the control update so that a new target is tracked in the same frame.
      UpdateTarget();
      TurretControlUpdate();
      break;
    case TurretMode::Auto:
      TurretControlUpdate();
      break;
    case TurretMode::Manual:
      break;
  }
}

}  // namespace tarsk::kestrel

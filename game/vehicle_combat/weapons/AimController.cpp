/*
 * Chooses each late frame where the weapons point: at the selected target's lead position when aim
 * assist accepts it, otherwise along a ray in the aim direction. OnLateFrame first refreshes the
 * target, range, origin and direction, which the other methods read as shared fields. The ray path
 * may also select a target, which assist can use from the next frame.
 */
#include "game/vehicle_combat/weapons/AimController.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/vehicle_combat/radar/HUDCursor.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/radar/TrackableSceneManager.h"
#include "game/vehicle_combat/weapons/Weapon.h"
#include "game/vehicle_combat/weapons/Weapons.h"

namespace tarsk::kestrel {

void AimController::OnCreate() {
  // Handles that are already set are kept; only unset ones are looked up on the own object.
  if (!m_Rigidbody) m_Rigidbody = Owner().GetComponent<engine::Rigidbody>();
  if (!weapons) weapons = Owner().GetComponent<Weapons>();
}

void AimController::SetAimAssist(bool enabled) {
  aimAssist = enabled;
  // Drops the current aim on either change; the next late frame aims again under the new setting.
  ClearAll();
}

void AimController::SetRaycastAim(bool enabled) {
  raycastAim = enabled;
  if (enabled) return;
  ClearAll();
  if (engine::SceneObject* marker = aimPositionMarker.Get()) {
    // Parks the marker at full range straight ahead, using the origin and direction from the
    // latest late frame.
    marker->GetTransform().SetPosition(aimOriginPosition + aimDirection * aimAssistRange);
  }
}

void AimController::SetSelectedTarget(radar::Trackable* target) {
  if (radar::TargetSelector* selector = targetSelector.Get()) selector->Select(target);
  // Setting this field alone would not last when a selector exists, because OnLateFrame overwrites
  // it from there; hence the selector is told first.
  selectedTarget = target;
  if (Weapons* w = weapons.Get()) w->SetSelectedTarget(target);
}

void AimController::AimAll(const engine::Vector3& point) {
  aimTarget = point;
  for (const auto& h : aimers) {
    if (Weapon* w = h.Get()) w->Aim(point);
  }
}

void AimController::ClearAll() {
  for (const auto& h : aimers) {
    if (Weapon* w = h.Get()) w->ClearAim();
  }
}

bool AimController::TryAimAssist() {
  const radar::Trackable* target = selectedTarget.Get();
  if (target == nullptr) return false;
  // Set before the range and angle tests so that a refusal by either leaves this colour; only
  // success replaces it.
  cursorColor = noAimAssistColor;
  engine::Vector3 point = target->GetTransform().Position();
  if (const Weapons* w = weapons.Get()) {
    // The lead point allows for the target's motion; without weapons the target's plain position
    // is used.
    point = w->GetAverageLeadTargetPosition(target->WorldBoundsCenter(), target->Velocity());
  }
  const engine::Vector3 toPoint = point - aimOriginPosition;
  // Both limits apply to the lead point, not the target: with a range of 1000, a target at 950
  // whose lead point lies at 1050 is refused.
  if (glm::length(toPoint) > aimAssistRange) return false;
  if (engine::AngleDegrees(aimDirection, toPoint) > aimAssistAngle) return false;
  AimAll(point);
  cursorColor = aimAssistColor;
  return true;
}

void AimController::DoRaycastAim() {
  const engine::Vector3 direction = engine::Normalized(aimDirection);
  if (isplayer) {
    engine::RaycastHit hit;
    // This ray only picks the reticle tint; the aim point comes from the separate search below,
    // which has its own range and mask.
    if (engine::Physics::Raycast(aimOriginPosition, direction, hit)) {
      const bool enemy =
          hit.collider != nullptr && hit.transform != nullptr && hit.transform->Owner().CompareTag("Enemy");
      const engine::Vector4 tint = enemy ? engine::Vector4(1.0f, 0.0f, 0.0f, 1.0f) : engine::Vector4(1.0f);
      if (engine::Image* image = ReticleImage1.Get()) image->SetColour(tint);
      if (engine::Image* image = ReticleImage2.Get()) image->SetColour(tint);
    }
  }
  // The point goes to the aimers and the marker with no test for a miss, so Find has to return a
  // usable one even then.
  const engine::Vector3 point = raycast_.Find(
      aimOriginPosition, direction, aimAssistRange, raycastAimMask,
      ignoreTriggerColliders ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide, m_Rigidbody.Get());
  AimAll(point);
  if (engine::SceneObject* marker = aimPositionMarker.Get()) marker->GetTransform().SetPosition(point);
  if (aimTargetSelectionEnabled) SelectAimedTarget();
}

void AimController::SelectAimedTarget() {
  // The selector's candidates (what the vehicle's radar tracks), else every registered trackable.
  const radar::TargetSelector* selector = targetSelector.Get();
  const radar::TrackableSceneManager* manager = radar::TrackableSceneManager::Find();
  // Past this check a missing selector means there is a manager, which the choice below relies on.
  if (selector == nullptr && manager == nullptr) return;
  const auto& candidates = selector != nullptr ? selector->Candidates() : manager->Trackables();
  const engine::Transform& root = GetTransform().Root();
  for (const auto& h : candidates) {
    radar::Trackable* t = h.Get();
    // Comparing root transforms leaves out every trackable on the own vehicle, not just the one on
    // this object.
    if (t == nullptr || !t->Activated() || &t->GetTransform().Root() == &root) continue;
    const engine::Vector3 toTarget = t->GetTransform().Position() - aimOriginPosition;
    // The first candidate inside the cone wins, not the most central: with a limit of 5 degrees,
    // one at 4 listed before one at 1 is taken. Returning even when it is already selected stops
    // later candidates from replacing it.
    if (engine::AngleDegrees(aimDirection, toTarget) <= targetSelectionAngle) {
      if (t != selectedTarget.Get()) SetSelectedTarget(t);
      return;
    }
  }
}

void AimController::OnLateFrame() {
  if (const radar::TargetSelector* selector = targetSelector.Get()) selectedTarget = selector->SelectedTarget();
  const Weapons* w = weapons.Get();
  aimAssistRange = w != nullptr ? w->GunWeaponRange() : defaultAimAssistRange;
  const engine::SceneObject* origin = aimOrigin.Get();
  const engine::Transform& t = origin != nullptr ? origin->GetTransform() : GetTransform();
  aimOriginPosition = t.Position();
  aimDirection = t.Forward();
  // The cursor replaces only the direction; the origin stays as set above.
  if (const HUDCursor* c = cursor.Get(); cursorAimingEnabled && c != nullptr) aimDirection = c->AimDirection();
  // Assist goes first, and the ray runs only when it is off or declines, so a target outside the
  // cone falls back to ray aiming in the same frame.
  const bool assisted = aimAssist && TryAimAssist();
  if (!assisted && raycastAim) DoRaycastAim();
}

}  // namespace tarsk::kestrel

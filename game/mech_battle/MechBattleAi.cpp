/*
 * Steers a mech by deciding afresh on each input update: choose a target, aim the torso, walk or
 * stand, then work the triggers. Initialize looks up the mech's parts, which the updates need
 * before they can drive anything. No target is remembered, so the choice may switch as distances
 * change. What does carry over is firing, which SetFiring uses to send start and stop calls only
 * when the decision changes.
 */
#include "game/mech_battle/MechBattleAi.h"

#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"
#include "game/vehicle_combat/mech/GimballedVehicleController.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"

namespace game {

namespace k = tarsk::kestrel;

namespace {
constexpr int kGun = 0;
constexpr int kCannon = 1;
constexpr float kChestHeight = 4.2f;  // aim at the hull, not the feet

const k::radar::Team* TeamOf(const k::Vehicle& v) {
  const auto* trackable = v.Owner().GetComponent<k::radar::Trackable>();
  return trackable != nullptr ? trackable->GetTeam() : nullptr;
}
}  // namespace

bool MechBattleAi::Initialize(k::Vehicle* vehicle) {
  // Runs while triggers_ still points at the previous mech, so that one stops shooting before the
  // handle is replaced.
  SetFiring(false);
  self_ = vehicle;
  if (!VehicleInput::Initialize(vehicle)) return false;
  engine::SceneObject& mech = vehicle->Owner();
  torso_ = mech.GetComponent<k::GimballedVehicleController>();
  gimbal_ = mech.GetComponent<k::GimbalController>();
  legs_ = mech.GetComponent<k::RigidbodyCharacterController>();
  triggers_ = mech.GetComponent<k::TriggerablesManager>();
  // SetFiring leaves the flag alone when the manager is gone, so it could still be true from a
  // lost mech; SetFiring(true) would then do nothing on the new one.
  firing = false;
  return torso_ && gimbal_ && legs_ && triggers_;
}

void MechBattleAi::OnInputUpdateFailed() { SetFiring(false); }

k::Vehicle* MechBattleAi::PickTarget() const {
  const k::Vehicle* self = self_.Get();
  if (self == nullptr) return nullptr;
  const k::radar::Team* mine = TeamOf(*self);
  k::Vehicle* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& handle : contenders) {
    k::Vehicle* other = handle.Get();
    if (other == nullptr || other == self || other->Destroyed() || !other->Owner().IsActiveInHierarchy()) continue;
    if (!k::radar::IsHostile(mine, TeamOf(*other))) continue;
    const float d = glm::length(other->GetTransform().Position() - self->GetTransform().Position());
    // Strictly less, so of two equally near contenders the earlier in the list is kept.
    if (d < bestDistance) {
      bestDistance = d;
      best = other;
    }
  }
  return best;
}

void MechBattleAi::Walk(const engine::Vector3& worldDirection, float amount) {
  k::RigidbodyCharacterController* legs = legs_.Get();
  if (legs == nullptr) return;
  if (amount <= 0.0f) {
    legs->SetMovementInputs(engine::Vector3(0.0f));
    legs->SetRotationInputs(engine::Vector3(0.0f));
    return;
  }
  // The same shape of input as the player's stick: a local walking direction, and a turn of
  // the legs toward it.
  const engine::Vector3 d = legs->GetTransform().InverseTransformDirection(engine::Normalized(worldDirection));
  const bool reversing = d.z < -0.01f;
  legs->SetReversing(reversing);
  legs->SetMovementInputs(d * amount);
  // When reversing, the legs turn their back toward the goal. For d = (0.6, 0, -0.8) the turn is
  // atan2(-0.6, 0.8), about -0.64 rad, instead of the 2.5 rad needed to face it; a goal straight
  // behind needs no turn.
  const float turn = reversing ? std::atan2(-d.x, -d.z) : std::atan2(d.x, d.z);
  legs->SetRotationInputs(engine::Vector3(0.0f, turn * 10.0f, 0.0f));
}

void MechBattleAi::SetFiring(bool fire) {
  if (fire == firing) return;
  k::TriggerablesManager* triggers = triggers_.Get();
  if (triggers == nullptr) return;
  firing = fire;
  if (fire) {
    triggers->StartTriggeringAtIndex(kGun);
    triggers->StartTriggeringAtIndex(kCannon);
  } else {
    triggers->StopTriggeringAtIndex(kGun);
    triggers->StopTriggeringAtIndex(kCannon);
  }
}

void MechBattleAi::InputUpdate() {
  k::GimballedVehicleController* torso = torso_.Get();
  const k::GimbalController* gimbal = gimbal_.Get();
  const k::Vehicle* self = self_.Get();
  if (torso == nullptr || gimbal == nullptr || gimbal->VerticalPivot() == nullptr || self == nullptr ||
      self->Destroyed()) {
    SetFiring(false);
    Walk(engine::Vector3(0.0f), 0.0f);
    return;
  }
  const k::Vehicle* target = PickTarget();
  if (target == nullptr) {
    SetFiring(false);
    Walk(engine::Vector3(0.0f), 0.0f);
    return;
  }
  const engine::Vector3 aim = target->GetTransform().Position() + engine::Vector3(0.0f, kChestHeight, 0.0f);
  torso->TrackPosition(aim);
  engine::Vector3 flat = target->GetTransform().Position() - self->GetTransform().Position();
  // Height is dropped so that a target uphill neither tilts the walking direction nor adds to the
  // distance compared below.
  flat.y = 0.0f;
  const float distance = glm::length(flat);
  if (distance > closeDistance) {
    Walk(flat, 1.0f);
  } else if (distance < keepAwayDistance && distance > 0.01f) {
    // The 0.01 bound in the condition keeps a near-zero vector from being normalized in Walk. With
    // the defaults, distances from 14 to 28 mean standing still.
    Walk(-flat, 0.6f);
  } else {
    Walk(engine::Vector3(0.0f), 0.0f);
  }
  const engine::Transform& sights = gimbal->VerticalPivot()->GetTransform();
  const engine::Vector3 to = aim - sights.Position();
  const float t = static_cast<float>(engine::Time::SinceStart()) + phase;
  // With the default 3.5 s cycle and 1.5 s burst, t = 8 lies 1.0 s into its cycle and may fire,
  // while t = 9 lies 2.0 s in and holds.
  const bool inBurst = engine::Repeat(t, cycleSeconds) < burstSeconds;
  SetFiring(inBurst && glm::length(to) < range && engine::AngleDegrees(sights.Forward(), to) < aimedWithinDegrees);
}

}  // namespace game

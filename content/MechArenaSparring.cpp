/*
 * Steers the torso at the opponent each frame, then works out from the clock, the distance and the
 * aiming angle whether the cannon should be firing. The components it drives are looked up on its
 * own object in OnCreate. The last command is remembered, so start and stop are sent only when the
 * answer changes.
 */
#include "content/MechArenaSparring.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/mech/GimballedVehicleController.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"

namespace content {

namespace {
constexpr int kCannon = 1;
constexpr float kChestHeight = 4.2f;  // aim at the hull, not the feet
}  // namespace

void MechArenaSparring::OnCreate() {
  torso_ = Owner().GetComponent<tarsk::kestrel::GimballedVehicleController>();
  gimbal_ = Owner().GetComponent<tarsk::kestrel::GimbalController>();
  triggers_ = Owner().GetComponent<tarsk::kestrel::TriggerablesManager>();
  self_ = Owner().GetComponent<tarsk::kestrel::Vehicle>();
}

void MechArenaSparring::OnFrame() {
  tarsk::kestrel::GimballedVehicleController* torso = torso_.Get();
  tarsk::kestrel::TriggerablesManager* triggers = triggers_.Get();
  const tarsk::kestrel::Vehicle* target = opponent.Get();
  const tarsk::kestrel::Vehicle* self = self_.Get();
  const tarsk::kestrel::GimbalController* gimbal = gimbal_.Get();
  if (torso == nullptr || triggers == nullptr || gimbal == nullptr || gimbal->VerticalPivot() == nullptr) return;
  bool fire = false;
  if (target != nullptr && !target->Destroyed() && self != nullptr && !self->Destroyed()) {
    const engine::Vector3 aim = target->GetTransform().Position() + engine::Vector3(0.0f, kChestHeight, 0.0f);
    torso->TrackPosition(aim);
    // The angle is taken from where the pivot points, not from the aim just requested, so fire
    // waits until the gun has come round.
    const engine::Transform& sights = gimbal->VerticalPivot()->GetTransform();
    const engine::Vector3 to = aim - sights.Position();
    // Wraps the running time into one cycle: with the defaults, 10 s gives phase 0.4 and fires, 11
    // s gives 1.4 and holds.
    const bool inBurst = engine::Repeat(static_cast<float>(engine::Time::SinceStart()), cycleSeconds) < burstSeconds;
    fire = inBurst && glm::length(to) < range && engine::AngleDegrees(sights.Forward(), to) < aimedWithinDegrees;
  }
  if (fire == firing_) return;
  firing_ = fire;
  if (fire) {
    triggers->StartTriggeringAtIndex(kCannon);
  } else {
    triggers->StopTriggeringAtIndex(kCannon);
  }
}

}  // namespace content

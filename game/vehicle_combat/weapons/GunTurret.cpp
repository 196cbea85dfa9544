/*
 * Steps a turret through timed firing stages. Each control update first tracks the target or lets
 * go of the trigger and recentres, then advances the stage by at most one step. EnterStage stamps
 * the start time, draws the length of the new stage and works the weapon's trigger, so stage
 * changes have to go through it.
 */
#include "game/vehicle_combat/weapons/GunTurret.h"

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/Weapon.h"

namespace tarsk::kestrel {

namespace {
constexpr float kStandbySeconds = 2.0f;
}

void GunTurret::StartFiring() {
  firing = true;
  firingStateStartTime = engine::Time::SinceStart();
  if (Weapon* w = weapon.Get()) {
    if (Triggerable* t = w->GetTriggerable()) t->StartTriggering();
  }
}

void GunTurret::StopFiring() {
  firing = false;
  firingStateStartTime = engine::Time::SinceStart();
  if (Weapon* w = weapon.Get()) {
    if (Triggerable* t = w->GetTriggerable()) t->StopTriggering();
  }
}

void GunTurret::TurretControlUpdate() {
  if (!target) {
    // Releases the trigger at once when the target is lost; the stage itself is left to
    // UpdateStages.
    if (firing) StopFiring();
    if (noTargetReturnToCenter) ReturnToCenter();
  } else {
    TrackTarget();
  }
  UpdateStages();
}

void GunTurret::EnterStage(FiringStage stage) {
  firingStage = stage;
  stageStartTime = engine::Time::SinceStart();
  switch (stage) {
    case FiringStage::None:
      if (Weapon* w = weapon.Get()) {
        // Releases the trigger directly instead of through StopFiring, so firingStateStartTime
        // keeps its earlier value.
        if (Triggerable* t = w->GetTriggerable()) t->StopTriggering();
      }
      firing = false;
      break;
    case FiringStage::Acquiring:
      // Drawn anew on each entry, so with the defaults one wait may last 0.6 s and the next 1.8 s.
      nextFiringStatePeriod = engine::Random::Range(minFiringInterval, maxFiringInterval);
      StopFiring();
      break;
    case FiringStage::Firing:
      nextFiringStatePeriod = engine::Random::Range(minFiringPeriod, maxFiringPeriod);
      StartFiring();
      break;
    case FiringStage::Standby:
      nextFiringStatePeriod = kStandbySeconds;
      StopFiring();
      break;
  }
  nextStageTime = stageStartTime + nextFiringStatePeriod;
}

void GunTurret::UpdateStages() {
  const bool hasTarget = static_cast<bool>(target);
  const double stageTime = engine::Time::SinceStart() - stageStartTime;
  switch (firingStage) {
    case FiringStage::None:
      if (hasTarget) EnterStage(FiringStage::Acquiring);
      break;
    case FiringStage::Acquiring:
      if (!hasTarget) {
        EnterStage(FiringStage::None);
      } else if (stageTime > nextFiringStatePeriod) {
        EnterStage(FiringStage::Firing);
      }
      break;
    case FiringStage::Firing:
      // Losing the target does not cut this stage short: it runs out its period, passes to Standby
      // and from there to None.
      if (stageTime > nextFiringStatePeriod) EnterStage(FiringStage::Standby);
      break;
    case FiringStage::Standby:
      // Without a target the pause is dropped at once; with one it lasts the full two seconds.
      if (!hasTarget) {
        EnterStage(FiringStage::None);
      } else if (stageTime > kStandbySeconds) {
        EnterStage(FiringStage::Acquiring);
      }
      break;
  }
}

}  // namespace tarsk::kestrel

/*
 * Turns trigger presses into actions through a sequence that runs at once to its first wait and is
 * then resumed by OnFrame(). Two flags share the work: triggering says the trigger is held,
 * sequenceRunning says a timed sequence is still under way. Releasing clears only the first, so
 * the sequence itself decides at its next step whether to go on.
 */
#include "game/vehicle_combat/weapons/Triggerable.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

namespace {
// Waits end on the first frame at or past their end; the slack absorbs the clock's rounding, so
// 0.15 s at 60 frames a second is 9 frames, not 10.
constexpr double kWaitSlack = 1e-6;
}  // namespace

float Triggerable::FireRate() const {
  switch (triggerMode) {
    case TriggerMode::Automatic:
      return 1.0f / actionInterval;
    case TriggerMode::Burst:
      // A cycle is the pause plus the gaps between shots: 3 shots, 0.5 s pause and 0.15 s interval
      // give 3 / 0.8 = 3.75.
      return static_cast<float>(burstSize) / (burstInterval + actionInterval * static_cast<float>(burstSize - 1));
    case TriggerMode::Single:
    case TriggerMode::OnOff:
      return 1.0f;
  }
  return 1.0f;
}

void Triggerable::StartTriggering() {
  // Refusing a press while a sequence runs keeps quick tapping from beating the action interval or
  // overlapping two bursts.
  if (triggering || !Owner().IsActiveInHierarchy() || sequenceRunning) return;
  // Set before the sequence starts, because burst mode ends at once when it finds the trigger not
  // held.
  triggering = true;
  triggerChangeStartTime = engine::Time::SinceStart();
  StartSequence();
  onStartTriggering.Invoke();
}

void Triggerable::StopTriggering() {
  if (!triggering) return;
  triggering = false;
  triggerChangeStartTime = engine::Time::SinceStart();
  onStopTriggering.Invoke();
}

void Triggerable::Action(float /*actionLevel*/) { onAction.Invoke(); }

// Automatic mode gives one action here and ends after its wait; a burst still fires its remaining
// shots.
void Triggerable::TriggerOnce() {
  StartTriggering();
  StopTriggering();
}

void Triggerable::SetTriggerLevel(float level) { onSetTriggerLevel.Invoke(level); }

// Unlike a plain release, this also drops the pending wait, so a burst stops midway.
void Triggerable::Cancel() {
  StopTriggering();
  EndSequence();
}

void Triggerable::OnDeactivate() {
  triggering = false;
  EndSequence();
}

void Triggerable::EndSequence() {
  sequenceRunning = false;
  step_ = Step::None;
}

void Triggerable::Wait(Step step, float seconds) {
  step_ = step;
  waitUntil_ = engine::Time::SinceStart() + static_cast<double>(seconds);
  // Remembering the frame makes even a zero interval wait for a later frame, which limits it to
  // one action per frame.
  waitFrame_ = engine::Time::FrameCount();
}

// Runs at once up to its first wait, as a started sequence does.
void Triggerable::StartSequence() {
  sequenceRunning = true;
  switch (triggerMode) {
    case TriggerMode::Single:
      Action(1.0f);
      EndSequence();
      break;
    case TriggerMode::Automatic:
      Action(1.0f);
      // A listener of the action may have cancelled; waiting regardless would revive the ended
      // sequence.
      if (sequenceRunning) Wait(Step::AutomaticWait, actionInterval);
      break;
    case TriggerMode::Burst:
      if (!triggering) {
        EndSequence();
        break;
      }
      shotsLeftInBurst_ = burstSize;
      FireBurstShot();
      break;
    case TriggerMode::OnOff:
      // No timed actions in this mode: listeners work from the start and stop events alone.
      EndSequence();
      break;
  }
}

void Triggerable::FireBurstShot() {
  if (shotsLeftInBurst_ <= 0) {
    EndSequence();
    return;
  }
  Action(1.0f);
  if (!sequenceRunning) return;  // cancelled by a listener
  --shotsLeftInBurst_;
  if (shotsLeftInBurst_ > 0) {
    Wait(Step::BurstShotWait, actionInterval);
  } else if (repeatBurst && triggering) {
    Wait(Step::BurstIntervalWait, burstInterval);
  } else {
    EndSequence();
  }
}

void Triggerable::OnFrame() {
  if (step_ == Step::None) return;
  if (engine::Time::FrameCount() <= waitFrame_ || engine::Time::SinceStart() + kWaitSlack < waitUntil_) return;
  switch (step_) {
    case Step::AutomaticWait:
      if (triggering) {
        Action(1.0f);
        if (sequenceRunning) Wait(Step::AutomaticWait, actionInterval);
      } else {
        EndSequence();
      }
      break;
    case Step::BurstShotWait:
      // Does not look at triggering, so a burst once begun is completed after release.
      FireBurstShot();
      break;
    case Step::BurstIntervalWait:
      if (triggering) {
        shotsLeftInBurst_ = burstSize;
        FireBurstShot();
      } else {
        EndSequence();
      }
      break;
    case Step::None:
      break;
  }
}

}  // namespace tarsk::kestrel

/*
 * Runs the lock on one target through its states, none, locking and locked. Each frame tests the
 * target against a range and a cone from the reference object, and the time since the last state
 * change decides when locking completes. Changes of state go through SetLockState, which stamps
 * the time, drives the sounds and fill bar and raises the matching event. Leaving the zone drops
 * the lock, and a new one starts again from zero.
 */
#include "game/vehicle_combat/radar/TargetLocker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/resources/UIFillBarController.h"

namespace tarsk::kestrel::radar {

const engine::SceneObject& TargetLocker::Reference() const {
  const engine::SceneObject* reference = lockingReferenceTransform.Get();
  return reference != nullptr ? *reference : Owner();
}

void TargetLocker::ShowBar(bool show) const {
  utilities::ui::UIFillBarController* bar = lockingFillBar.Get();
  if (bar == nullptr) return;
  if (show) {
    bar->Show();
  } else {
    bar->Hide();
  }
}

// Both limits are inclusive. The angle is measured from the forward axis, so a lockingAngle of 10
// accepts a cone 20 degrees wide.
bool TargetLocker::TargetInLockZone() const {
  const Trackable* t = target.Get();
  if (t == nullptr) return false;
  const engine::Transform& reference = Reference().GetTransform();
  const engine::Vector3 toTarget = t->GetTransform().Position() - reference.Position();
  if (glm::length(toTarget) > lockingRange) return false;
  return engine::AngleDegrees(reference.Forward(), toTarget) <= lockingAngle;
}

void TargetLocker::SetTarget(Trackable* t) { SetTarget(t, startingLockStateForNewTarget); }

// Setting the same target again is not filtered out: it restarts the timer and raises the state's
// event once more.
void TargetLocker::SetTarget(Trackable* t, LockState state) {
  target = t;
  SetLockState(state);
}

void TargetLocker::SetLockingEnabled(bool enabled) {
  lockingEnabled = enabled;
  // The state test keeps onNoLock from being raised again when there is no lock to drop.
  if (!enabled && lockState != LockState::NoLock) SetLockState(LockState::NoLock);
}

// Turning sound on starts nothing by itself; the next change of state plays its sound.
void TargetLocker::SetAudioEnabled(bool enabled) {
  audioEnabled = enabled;
  if (enabled) return;
  if (engine::AudioSource* a = lockingAudio.Get()) a->Stop();
  if (engine::AudioSource* a = lockedAudio.Get()) a->Stop();
}

void TargetLocker::SetLockState(LockState state) {
  lockState = state;
  lockStateChangeTime = engine::Time::SinceStart();
  engine::AudioSource* locking = audioEnabled ? lockingAudio.Get() : nullptr;
  engine::AudioSource* locked = audioEnabled ? lockedAudio.Get() : nullptr;
  switch (state) {
    case LockState::NoLock:
      if (locking != nullptr) locking->Stop();
      if (disableBarOnNoLock) ShowBar(false);
      currentLockAmount = 0.0f;
      onNoLock.Invoke();
      break;
    case LockState::Locking:
      if (locking != nullptr) locking->Play();
      ShowBar(true);
      onLocking.Invoke();
      currentLockAmount = 0.0f;
      break;
    case LockState::Locked:
      if (locking != nullptr) locking->Stop();
      if (locked != nullptr) locked->Play();
      ShowBar(true);
      // Set before the event so that its listeners already read a full lock.
      currentLockAmount = 1.0f;
      onLocked.Invoke();
      break;
  }
}

void TargetLocker::OnFrame() {
  switch (lockState) {
    case LockState::NoLock:
      // At most one change happens per frame, so even a locking time of zero passes through
      // Locking and locks on a later frame.
      if (lockingEnabled && TargetInLockZone()) SetLockState(LockState::Locking);
      break;
    case LockState::Locking:
      if (lockingEnabled && TargetInLockZone()) {
        const double elapsed = engine::Time::SinceStart() - lockStateChangeTime;
        // The zero test completes the lock at once and also keeps a zero time out of the division
        // below. With a lockingTime of 3, the amount after 1.5 seconds is 0.5.
        if (engine::Approximately(lockingTime, 0.0f) || elapsed > lockingTime) {
          SetLockState(LockState::Locked);
        } else {
          currentLockAmount = static_cast<float>(elapsed / lockingTime);
        }
      } else {
        SetLockState(LockState::NoLock);
      }
      break;
    case LockState::Locked:
      // SetLockingEnabled drops the lock itself when locking is turned off, so only the zone is
      // tested here.
      if (!TargetInLockZone()) SetLockState(LockState::NoLock);
      break;
  }
  // Filled after the switch so the bar shows the amount reached in this frame.
  if (utilities::ui::UIFillBarController* bar = lockingFillBar.Get()) bar->SetFillAmount(currentLockAmount);
}

}  // namespace tarsk::kestrel::radar

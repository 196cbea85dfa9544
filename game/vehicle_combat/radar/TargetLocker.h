#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/radar/LockState.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace tarsk::utilities::ui {
class UIFillBarController;
}  // namespace tarsk::utilities::ui

namespace tarsk::kestrel::radar {

class Trackable;

// Locks a target that stays inside a cone in front of the reference for `lockingTime` seconds:
// no lock, locking (the amount rising 0..1), locked. Missile weapons lock before launch and each
// missile keeps its own lock in flight.
class TargetLocker : public engine::Component {
 public:
  engine::Handle<Trackable> target;
  engine::Handle<utilities::ui::UIFillBarController> lockingFillBar;  ///< shows the lock amount
  bool disableBarOnNoLock = false;
  bool lockingEnabled = true;
  float lockingTime = 3.0f;   ///< seconds
  float lockingAngle = 7.0f;  ///< degrees
  float lockingRange = 1000.0f;
  engine::Handle<engine::SceneObject> lockingReferenceTransform;  ///< the cone's apex; own object when unset
  LockState lockState = LockState::NoLock;
  double lockStateChangeTime = 0.0;
  float currentLockAmount = 0.0f;  ///< 0..1
  LockState startingLockStateForNewTarget = LockState::NoLock;
  bool audioEnabled = true;
  engine::Handle<engine::AudioSource> lockingAudio;
  engine::Handle<engine::AudioSource> lockedAudio;
  Event<> onLocking;
  Event<> onLocked;
  Event<> onNoLock;

  Trackable* Target() const { return target.Get(); }
  bool LockingEnabled() const { return lockingEnabled; }
  void SetLockingEnabled(bool enabled);
  float LockingTime() const { return lockingTime; }
  float LockingAngle() const { return lockingAngle; }
  float LockingRange() const { return lockingRange; }
  LockState GetLockState() const { return lockState; }
  double LockStateChangeTime() const { return lockStateChangeTime; }
  float CurrentLockAmount() const { return currentLockAmount; }
  bool AudioEnabled() const { return audioEnabled; }
  void SetAudioEnabled(bool enabled);

  void SetTarget(Trackable* t);
  void SetTarget(Trackable* t, LockState state);
  bool TargetInLockZone() const;
  void SetLockState(LockState state);

  void OnFrame() override;

 private:
  const engine::SceneObject& Reference() const;
  void ShowBar(bool show) const;
};

}  // namespace tarsk::kestrel::radar

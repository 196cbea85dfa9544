#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

// Turns a held trigger into timed actions: one shot, bursts, automatic fire, or just start and
// stop (a beam). The timed sequence is a small state machine stepped each frame rather than a
// coroutine, so firing allocates nothing; each of its waits lasts at least one frame.
class Triggerable : public engine::Component {
 public:
  enum class TriggerMode { Single = 0, Burst = 1, Automatic = 2, OnOff = 3 };

  bool managedLocally = false;  ///< not registered with the vehicle's triggerables manager
  int defaultTriggerIndex = 0;
  TriggerMode triggerMode = TriggerMode::Automatic;
  bool triggering = false;
  double triggerChangeStartTime = 0.0;
  float actionInterval = 0.15f;  ///< seconds between actions (automatic fire, shots of a burst)
  bool sequenceRunning = false;
  int burstSize = 3;
  bool repeatBurst = false;
  float burstInterval = 0.5f;  ///< seconds from the last shot of a burst to the next burst
  Event<> onStartTriggering;
  Event<> onStopTriggering;
  Event<float> onSetTriggerLevel;
  Event<> onAction;

  // Shots per second; IEEE results for zero intervals (+inf), which the weapon's statistics keep.
  virtual float FireRate() const;
  virtual void StartTriggering();
  virtual void StopTriggering();
  virtual void Action(float actionLevel);
  virtual void TriggerOnce();
  virtual void SetTriggerLevel(float level);
  virtual void Cancel();

  void OnDeactivate() override;
  void OnFrame() override;

 private:
  enum class Step { None, AutomaticWait, BurstShotWait, BurstIntervalWait };

  void StartSequence();
  void EndSequence();
  void Wait(Step step, float seconds);
  void FireBurstShot();

  Step step_ = Step::None;
  double waitUntil_ = 0.0;
  std::uint64_t waitFrame_ = 0;
  int shotsLeftInBurst_ = 0;
};

}  // namespace tarsk::kestrel

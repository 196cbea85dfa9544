/*
 * Watches a container's level and fires after it has stayed past the threshold long enough.
 * OnLateFrame compares the level with the previous one and starts or stops the timer, and OnFrame
 * tests the elapsed time. Once fired, both stand idle until OnActivate resets the state.
 */
#include "game/vehicle_combat/resources/ResourceContainerThresholdTrigger.h"

#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace tarsk::resource_system {

void ResourceContainerThresholdTrigger::OnActivate() {
  if (!resetTriggerOnEnable) return;
  triggered = false;
  lastLevel = 0.0f;
  timerStarted = false;
}

void ResourceContainerThresholdTrigger::CheckThreshold() {
  const ResourceContainerBase* c = container.Get();
  if (c == nullptr) return;
  const float level = c->CurrentAmountFloat();
  const float t = threshold;
  if (greaterThan) {
    // The previous level is compared inclusively so that a stop exactly on the threshold loses no
    // crossing: with t = 100, the levels 95, 100, 103 cross on the last step.
    if (level > t && lastLevel <= t) OnThresholdCrossed();
    if (level < t && lastLevel >= t) OnThresholdReturned();
  } else {
    if (level < t && lastLevel >= t) OnThresholdCrossed();
    if (level > t && lastLevel <= t) OnThresholdReturned();
  }
  lastLevel = level;
  // A threshold of 0 has no fraction to show: the bar stays empty.
  if (engine::Image* bar = thresholdFillBar.Get()) bar->SetFillAmount(t != 0.0f ? engine::Clamp01(level / t) : 0.0f);
}

void ResourceContainerThresholdTrigger::OnThresholdCrossed() {
  // Levels of 103, 100, 103 look like a second crossing although none returned below 100; this
  // keeps the first start time.
  if (timerStarted) return;
  timerStartTime = engine::Time::SinceStart();
  timerStarted = true;
  onThresholdCrossed.Invoke();
}

void ResourceContainerThresholdTrigger::OnThresholdReturned() {
  if (!timerStarted) return;
  timerStarted = false;
  onThresholdReturned.Invoke();
}

void ResourceContainerThresholdTrigger::OnFrame() {
  if (triggered || !timerStarted) return;
  if (engine::Time::SinceStart() - timerStartTime > eventDelay) {
    onTriggered.Invoke();
    triggered = true;
  }
}

void ResourceContainerThresholdTrigger::OnLateFrame() {
  if (!triggered) CheckThreshold();
}

}  // namespace tarsk::resource_system

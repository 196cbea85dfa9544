/*
 * Keeps timed rumbles in a list and single-frame requests as one running maximum, and folds both
 * into currentLevel in OnFrame(). Timed rumbles are attenuated there, from where the listener is
 * that frame, while single-frame ones are attenuated when requested.
 */
#include "game/vehicle_combat/effects/RumbleManager.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tarsk::effects {

engine::Handle<RumbleManager> RumbleManager::instance_;

void RumbleManager::OnCreate() {
  if (instance_ && instance_.Get() != this) {
    engine::Destroy(&Owner());
    return;
  }
  instance_ = this;
}

void RumbleManager::OnDestroyed() {
  // A rejected duplicate is destroyed too, and must not clear the handle to the manager in use.
  if (instance_.Get() == this) instance_.Reset();
}

void RumbleManager::SetListener(engine::Transform* t) { listener = t != nullptr ? &t->Owner() : nullptr; }

float RumbleManager::Attenuated(float level, const engine::Vector3& position) const {
  const engine::SceneObject* at = listener.Get();
  const float d = at != nullptr ? glm::length(position - at->GetTransform().Position()) : 0.0f;
  // With the default curve and distance, a rumble 250 away is evaluated at 0.25 and keeps 0.75 of
  // its level. Having no listener counts as no distance.
  const float t = maxEffectDistance != 0.0f ? d / maxEffectDistance : 0.0f;
  return level * rumbleDistanceFalloff.Evaluate(t);
}

void RumbleManager::AddRumble(bool distanceBased, const engine::Vector3& position, float maxLevel, float duration,
                              const engine::AnimationCurve& rumbleCurve) {
  rumbles.push_back(Rumble{distanceBased, position, maxLevel, duration, rumbleCurve, engine::Time::SinceStart()});
}

void RumbleManager::AddSingleFrameRumble(float rumbleLevel, const engine::Vector3& position, bool distanceBased) {
  const float level = distanceBased ? Attenuated(rumbleLevel, position) : rumbleLevel;
  currentSingleFrameRumbleStrength = std::max(currentSingleFrameRumbleStrength, level);
}

void RumbleManager::OnFrame() {
  const double now = engine::Time::SinceStart();
  currentLevel = 0.0f;
  // Finished rumbles go first, so the curve is not sampled past its end below.
  std::erase_if(rumbles, [&](const Rumble& r) { return now - r.startTime > r.duration; });
  for (const Rumble& r : rumbles) {
    // A rumble of no length is felt at its end for the one frame it lives.
    const float t = r.duration > 0.0f ? static_cast<float>((now - r.startTime) / r.duration) : 1.0f;
    float level = r.rumbleCurve.Evaluate(t);
    if (r.distanceBased) level = Attenuated(level, r.position);
    currentLevel = std::max(currentLevel, level * r.maxLevel);
  }
  currentLevel = std::max(currentLevel, currentSingleFrameRumbleStrength);
  if (currentLevel > 0.00001f) onRumble.Invoke(currentLevel);
  // Cleared only after mixing, so a request made after this point is felt in the next frame.
  currentSingleFrameRumbleStrength = 0.0f;
}

}  // namespace tarsk::effects

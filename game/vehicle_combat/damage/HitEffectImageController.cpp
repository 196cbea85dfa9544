/*
 * Turns hits into a tint and a list of flash start times, then drives one image from them. Each
 * hit sets the colour and starts a flash; OnFrame ages the flashes and keeps their highest value
 * in nextValue, which OnLateFrame writes to the image and clears. Connections follow the modules
 * as they are mounted and unmounted.
 */
#include "game/vehicle_combat/damage/HitEffectImageController.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/loadout/Module.h"

namespace tarsk::kestrel {

void HitEffectImageController::OnSceneStart() {
  nextValue = 0.0f;
  if (engine::Image* image = hitEffectImage.Get()) image->SetColour(engine::Vector4(0.0f));
  for (Damageable* d : Owner().GetComponentsInChildren<Damageable>(true)) Connect(*d);
}

void HitEffectImageController::OnModuleMounted(Module& module) {
  for (Damageable* d : module.Owner().GetComponentsInChildren<Damageable>(true)) Connect(*d);
}

void HitEffectImageController::OnModuleUnmounted(Module& module) {
  for (Damageable* d : module.Owner().GetComponentsInChildren<Damageable>(true)) Disconnect(*d);
}

void HitEffectImageController::Connect(Damageable& damageable) {
  // Entries whose damageable is gone are swept out first, so the list does not grow as parts come
  // and go.
  std::erase_if(connections_, [](const Connection& c) { return !c.damageable; });
  for (const Connection& c : connections_) {
    if (c.damageable.Get() == &damageable) return;
  }
  Damageable* d = &damageable;
  const auto token = damageable.onDamaged.Subscribe(
      [this, d](float damage, engine::Vector3, const HealthModifierType*, engine::Transform*) { OnDamaged(*d, damage); },
      this);
  connections_.push_back({d, token});
}

void HitEffectImageController::Disconnect(Damageable& damageable) {
  std::erase_if(connections_, [&](const Connection& c) {
    // Other entries are kept while their damageable lives, so expired ones leave in the same pass.
    if (c.damageable.Get() != &damageable) return !c.damageable;
    damageable.onDamaged.Unsubscribe(c.token);
    return true;
  });
}

void HitEffectImageController::OnDamaged(const Damageable& damageable, float damage) {
  // With no maximum set, any hit counts as the strongest.
  const float ratio = maxEffectDamageValue != 0.0f ? damage / maxEffectDamageValue : (damage > 0.0f ? 1.0f : 0.0f);
  const float amount = damageEffectCurve.Evaluate(ratio);
  const HealthType* type = damageable.GetHealthType();
  // Strength scales all four channels: 150 damage against a maximum of 300 gives a ratio of 0.5,
  // and the default curve halves the colour.
  m_Color = amount * (type != nullptr ? type->Color() : defaultColor);
  if (!IsActiveAndEnabled()) return;
  const double now = engine::Time::SinceStart();
  std::size_t slot = flashCount_;
  if (flashCount_ == kMaxFlashes) {
    // All slots hold running flashes here, so the smallest start time in the whole array is the
    // oldest.
    slot = static_cast<std::size_t>(std::min_element(flashStarts_.begin(), flashStarts_.end()) - flashStarts_.begin());
  } else {
    ++flashCount_;
  }
  flashStarts_[slot] = now;
  RunFlash(slot, now);  // a flash shows from the frame of the hit
}

// One step of a flash; a flash that has run its course leaves the list.
void HitEffectImageController::RunFlash(std::size_t index, double now) {
  const float elapsed = static_cast<float>(now - flashStarts_[index]);
  // A zero animation time is over at once.
  const float t = animationTime > 0.0f ? elapsed / animationTime : (elapsed > 0.0f ? 2.0f : 1.0f);
  // At 0.375 s of a 0.75 s flash t is 0.5, which the default curve maps to 0.5. Past the end t is
  // held at 1, so the last step still contributes the curve's end value.
  nextValue = engine::Max(nextValue, colorAmountAnimationCurve.Evaluate(engine::Min(t, 1.0f)));
  if (t > 1.0f) {
    flashStarts_[index] = flashStarts_[flashCount_ - 1];
    --flashCount_;
  }
}

void HitEffectImageController::OnFrame() {
  const double now = engine::Time::SinceStart();
  // Runs from the back because a finished flash is replaced by the last one; going down, that one
  // has already had its step this frame.
  for (std::size_t i = flashCount_; i-- > 0;) RunFlash(i, now);
}

void HitEffectImageController::OnLateFrame() {
  if (engine::Image* image = hitEffectImage.Get()) image->SetColour(m_Color * nextValue);
  // Without this reset the maximum taken in RunFlash could rise but never fall.
  nextValue = 0.0f;
}

void HitEffectImageController::OnDeactivate() { flashCount_ = 0; }

}  // namespace tarsk::kestrel

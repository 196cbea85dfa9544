/*
 * Subscribes to the damage and healing events of one damageable and plays sounds by modifier type.
 * The damageable is read once on creation, so assigning another later does not move the
 * subscriptions.
 */
#include "game/vehicle_combat/damage/DamageableAudioController.h"

#include "engine/audio/AudioSource.h"

namespace tarsk::kestrel {

void DamageableAudioController::OnCreate() {
  Damageable* d = damageable.Get();
  if (d == nullptr) return;
  d->onDamaged.Subscribe(
      [this](float, engine::Vector3, const HealthModifierType* type, engine::Transform*) {
        Play(healthModifierTypeDamageAudioOverrides, defaultDamageAudio, type);
      },
      this);
  d->onHealed.Subscribe(
      [this](float, engine::Vector3, const HealthModifierType* type, engine::Transform*) {
        Play(healthModifierTypeHealingAudioOverrides, defaultHealingAudio, type);
      },
      this);
}

void DamageableAudioController::Play(const std::vector<TypedAudio>& overrides,
                                     const engine::Handle<engine::AudioSource>& fallback,
                                     const HealthModifierType* type) {
  bool matched = false;
  for (const TypedAudio& a : overrides) {
    // Types are compared by pointer, so an override with no type matches hits that carry none.
    if (a.healthModifierType != type) continue;
    // Set before the source is checked, so a matching override without a source keeps the default
    // silent too.
    matched = true;
    if (engine::AudioSource* source = a.audioSource.Get()) source->Play();
  }
  if (!matched) {
    if (engine::AudioSource* source = fallback.Get()) source->Play();
  }
}

}  // namespace tarsk::kestrel

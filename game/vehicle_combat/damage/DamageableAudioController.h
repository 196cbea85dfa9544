#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace tarsk::kestrel {

// Hit and repair sounds of a damageable, chosen by the kind of damage or healing: every
// matching override plays, the default only when none matched.
class DamageableAudioController : public engine::Component {
 public:
  struct TypedAudio {
    const HealthModifierType* healthModifierType = nullptr;
    engine::Handle<engine::AudioSource> audioSource;
  };

  engine::Handle<Damageable> damageable;
  engine::Handle<engine::AudioSource> defaultDamageAudio;
  std::vector<TypedAudio> healthModifierTypeDamageAudioOverrides;
  engine::Handle<engine::AudioSource> defaultHealingAudio;
  std::vector<TypedAudio> healthModifierTypeHealingAudioOverrides;

  void OnCreate() override;

 private:
  static void Play(const std::vector<TypedAudio>& overrides, const engine::Handle<engine::AudioSource>& fallback,
                   const HealthModifierType* type);
};

}  // namespace tarsk::kestrel

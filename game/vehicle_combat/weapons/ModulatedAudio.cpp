/*
 * Drives an audio source's volume as maxVolume times a level clamped to 0..1, so maxVolume 0.8 at
 * level 0.5 plays at 0.4.
 */
#include "game/vehicle_combat/weapons/ModulatedAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

void ModulatedAudio::OnCreate() {
  if (!audioSource) audioSource = Owner().GetComponent<engine::AudioSource>();
  // Applies the preset level once the source is known.
  SetLevel(level);
}

void ModulatedAudio::SetLevel(float newLevel) {
  level = engine::Clamp01(newLevel);
  if (engine::AudioSource* a = audioSource.Get()) a->volume = maxVolume * level;
}

}  // namespace tarsk::kestrel

/*
 * Plays the creature's sound when a collider whose owner is tagged Player enters, provided the
 * audio source resolves.
 */
#include "game/rideables/FlyingAnimalHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void FlyingAnimalHandler::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  if (engine::AudioSource* sound = animalSound.Get()) sound->Play();
}

}  // namespace game

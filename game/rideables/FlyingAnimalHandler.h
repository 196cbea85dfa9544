#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

// On a creature: its call sounds when the player comes within its trigger.
class FlyingAnimalHandler : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> animalSound;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

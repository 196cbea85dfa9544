#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace tarsk::kestrel {

// Audio whose volume follows a level 0..1 (a beam's hit hiss, a flame's roar).
class ModulatedAudio : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> audioSource;  ///< the own object's source when unset
  float maxVolume = 1.0f;
  float level = 0.0f;

  void SetLevel(float newLevel);

  void OnCreate() override;
};

}  // namespace tarsk::kestrel

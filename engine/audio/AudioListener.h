#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Hears the scene (usually on the camera). The global pause and master volume are reached
// through it without an instance.
class AudioListener : public Component {
 public:
  static void SetPause(bool paused);
  static bool Paused();
  static void SetVolume(float volume);  // clamped to 0..1
  static float Volume();
};

}  // namespace engine

/*
 * Finds the audio state to use: the current runtime's service, created at the first request, or
 * one static fallback while no runtime exists.
 */
#include "engine/audio/AudioWorld.h"

#include <memory>

#include "engine/scene/Runtime.h"

namespace engine {

AudioWorld& AudioWorld::Current() {
  if (Runtime::HasCurrent()) {
    Services& services = Runtime::Current().GetServices();
    if (AudioWorld* world = services.Get<AudioWorld>()) return *world;
    services.Set(std::make_shared<AudioWorld>());
    return *services.Get<AudioWorld>();
  }
  static AudioWorld fallback;
  return fallback;
}

}  // namespace engine

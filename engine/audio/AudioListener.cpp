/*
 * Forwards the global pause and volume to the current AudioWorld. Sources are not touched here:
 * AudioSystem reads both values when it next mixes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioWorld.h"

namespace engine {

void AudioListener::SetPause(bool paused) { AudioWorld::Current().paused = paused; }
bool AudioListener::Paused() { return AudioWorld::Current().paused; }
void AudioListener::SetVolume(float volume) { AudioWorld::Current().masterVolume = std::clamp(volume, 0.0f, 1.0f); }
float AudioListener::Volume() { return AudioWorld::Current().masterVolume; }

}  // namespace engine

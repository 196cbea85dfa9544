/*
 * Drives all playback once per present. With an output, the frames it asks for set the pace;
 * without one, the unscaled frame time does. A pause returns before either path, so positions stay
 * put.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/scene/Runtime.h"

namespace engine {

void AudioSystem::OnPresent() {
  AudioWorld& world = AudioWorld::Current();
  if (world.paused) return;
  // Sources may stop themselves while mixing; walk a copy.
  std::vector<AudioSource*> sources = world.sources.Items();
  if (!output_) {
    double seconds = Runtime::Current().TimeNow().unscaledDelta;
    for (AudioSource* s : sources) s->Advance(seconds);
    return;
  }
  int frames = output_->FramesWanted();
  if (frames <= 0) return;
  // MixInto adds to the buffer, so it must start at zero.
  mix_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  for (AudioSource* s : sources) s->MixInto(mix_.data(), frames, output_->SampleRate(), world.masterVolume);
  for (float& v : mix_) v = std::clamp(v, -1.0f, 1.0f);
  output_->Submit(mix_.data(), frames);
}

}  // namespace engine

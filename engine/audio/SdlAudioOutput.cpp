#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

SDL_AudioDeviceID OpenDevice(SDL_AudioSpec& have) {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  // No allowed changes: SDL converts to whatever the device takes.
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = OpenDevice(have);
  if (device == 0) {
    Log::Info(std::string("no sound device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = OpenDevice(have);
  }
  if (device == 0) {
    Log::Warning(std::string("audio is off: ") + SDL_GetError());
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, have.freq, have.samples));
}

SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::FramesWanted() {
  // Keep about three device buffers queued: enough to ride out a slow frame, little lag.
  int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
  int target = 3 * bufferFrames_;
  return queued < target ? target - queued : 0;
}

void SdlAudioOutput::Submit(const float* frames, int count) {
  if (count > 0) SDL_QueueAudio(device_, frames, static_cast<Uint32>(count) * 2 * sizeof(float));
}

}  // namespace engine

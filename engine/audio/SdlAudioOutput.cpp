#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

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

// The sound library SDL loads prints a screenful of its own errors to the terminal when the
// machine has no sound card; we report that case in one line below. Load it first (SDL then
// gets the same copy) and give it a handler that stays quiet. Harmless where it is absent.
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibraryErrors() {
  void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&IgnoreSoundLibraryError);
  // Kept loaded for the run: the handler lives inside it.
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  QuietSoundLibraryErrors();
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

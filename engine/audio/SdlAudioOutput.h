#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The sound card through SDL, fed by queueing (no audio-thread callback touches game state).
// When no device opens (no sound card, no sound server) it falls back to SDL's dummy driver,
// so sound never stops a run.
class SdlAudioOutput : public AudioOutput {
 public:
  // nullptr when even the dummy driver fails.
  static std::unique_ptr<SdlAudioOutput> Open();
  ~SdlAudioOutput() override;

  int SampleRate() const override { return rate_; }
  int FramesWanted() override;
  void Submit(const float* frames, int count) override;

 private:
  SdlAudioOutput(std::uint32_t device, int rate, int bufferFrames)
      : device_(device), rate_(rate), bufferFrames_(bufferFrames) {}

  std::uint32_t device_;
  int rate_;
  int bufferFrames_;
};

}  // namespace engine

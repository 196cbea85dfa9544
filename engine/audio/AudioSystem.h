#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/scene/RuntimeSystem.h"

namespace engine {

// Mixes the active audio sources after each frame's late callbacks. With no output (headless
// and tests) it stays silent but still moves playback on by real time, so clips end on time and
// what is playing can be asserted.
class AudioSystem : public RuntimeSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr) : output_(std::move(output)) {}

  void SetOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }
  bool HasOutput() const { return output_ != nullptr; }

  SystemOrder Order() const override { return SystemOrder::Audio; }
  void OnPresent() override;

 private:
  std::unique_ptr<AudioOutput> output_;
  std::vector<float> mix_;
};

}  // namespace engine

#pragma once

namespace engine {

// Where mixed sound goes: interleaved stereo float frames at a fixed rate.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int SampleRate() const = 0;
  // How many frames to mix now to keep the device fed without running far ahead.
  virtual int FramesWanted() = 0;
  virtual void Submit(const float* frames, int count) = 0;
};

}  // namespace engine

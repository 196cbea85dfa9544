#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound in memory. We ship no sound files: clips are made at start from tones, chirps
// and noise bursts, each with a short attack and a decay so they do not click.
class AudioClip {
 public:
  static constexpr int kSampleRate = 22050;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }
  double Length() const;  ///< seconds

  enum class Wave { Sine, Square, Triangle, Saw };
  // A steady note.
  static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds, Wave wave = Wave::Sine,
                                         float volume = 0.5f);
  // A note sliding from one pitch to another.
  static std::shared_ptr<AudioClip> Chirp(std::string name, float fromHertz, float toHertz, float seconds,
                                          Wave wave = Wave::Sine, float volume = 0.5f);
  // White noise, darkened by a one-pole low-pass (0 = raw, towards 1 = duller).
  static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float dullness = 0.5f,
                                          float volume = 0.5f, std::uint32_t seed = 1);
  // Notes one after another, each `noteSeconds` long (0 Hz is a rest); for short loops.
  static std::shared_ptr<AudioClip> Melody(std::string name, const std::vector<float>& hertz, float noteSeconds,
                                           Wave wave = Wave::Triangle, float volume = 0.3f);

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace engine

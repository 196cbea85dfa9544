/*
 * Synthesises sounds as vectors of mono samples. Each generator turns its duration into a sample
 * count, shapes a wave or filtered noise with a fade envelope, applies the volume and moves the
 * result into a new clip. A duration of zero or less gives an empty clip, because the sample loops
 * then never run.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

// Only the fraction of the phase counts, so callers can simply keep adding to it. The triangle
// starts at -1, crosses 0 at f = 0.25 and peaks at f = 0.5.
float WaveAt(AudioClip::Wave wave, double phase) {  // phase in cycles
  double f = phase - std::floor(phase);
  switch (wave) {
    case AudioClip::Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * f));
    case AudioClip::Wave::Square:
      return f < 0.5 ? 1.0f : -1.0f;
    case AudioClip::Wave::Triangle:
      return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
    case AudioClip::Wave::Saw:
      return static_cast<float>(2.0 * f - 1.0);
  }
  return 0.0f;
}

// Notes: a 5 ms fade in and a 20 ms fade out around a steady level (so loops hum evenly).
float Sustain(std::size_t i, std::size_t count) {
  const float in = 0.005f * AudioClip::kSampleRate;
  const float out = 0.02f * AudioClip::kSampleRate;
  float t = static_cast<float>(i);
  float left = static_cast<float>(count - i);
  // At 22050 Hz the fade in spans 110.25 samples and the fade out 441. The lowest ramp wins, so a
  // note too short for both never reaches full level.
  return std::min({1.0f, t / in, left / out});
}

// Bursts: a 5 ms fade in, then a decay to silence at the end.
float Burst(std::size_t i, std::size_t count) {
  float fall = 1.0f - static_cast<float>(i) / static_cast<float>(count);
  return Sustain(i, count + 1) * fall * fall;
}

std::size_t SampleCount(float seconds) {
  // The fraction is dropped: 0.05 s gives 1102 samples, not 1102.5. NaN fails the test and gives
  // 0.
  return seconds > 0.0f ? static_cast<std::size_t>(seconds * AudioClip::kSampleRate) : 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate) {}

// The constructor replaces a rate of zero or less, so this cannot divide by zero.
double AudioClip::Length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hertz, float seconds, Wave wave, float volume) {
  return Chirp(std::move(name), hertz, hertz, seconds, wave, volume);
}

std::shared_ptr<AudioClip> AudioClip::Chirp(std::string name, float fromHertz, float toHertz, float seconds, Wave wave,
                                            float volume) {
  std::size_t count = SampleCount(seconds);
  std::vector<float> samples(count);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / static_cast<double>(count);
    // Summing the phase step by step keeps the wave continuous while the pitch moves; 441 Hz adds
    // 0.02 cycles per sample.
    phase += (fromHertz + (toHertz - fromHertz) * t) / kSampleRate;
    samples[i] = volume * Sustain(i, count) * WaveAt(wave, phase);
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float seconds, float dullness, float volume,
                                            std::uint32_t seed) {
  std::size_t count = SampleCount(seconds);
  std::vector<float> samples(count);
  std::minstd_rand random(seed);
  std::uniform_real_distribution<float> white(-1.0f, 1.0f);
  // At 1 the filter would let no new noise in and the clip would stay silent, hence the limit of
  // 0.99.
  float keep = std::clamp(dullness, 0.0f, 0.99f);
  float filtered = 0.0f;
  float peak = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    filtered = keep * filtered + (1.0f - keep) * white(random);
    samples[i] = Burst(i, count) * filtered;
    peak = std::max(peak, std::fabs(samples[i]));
  }
  // Filtering makes the level unpredictable; scale so the loudest sample is `volume`.
  if (peak > 0.0f) {
    for (float& s : samples) s *= volume / peak;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Melody(std::string name, const std::vector<float>& hertz, float noteSeconds,
                                             Wave wave, float volume) {
  std::size_t perNote = SampleCount(noteSeconds);
  std::vector<float> samples;
  samples.reserve(perNote * hertz.size());
  for (float note : hertz) {
    // Each note restarts its phase; the fades bring the level close to zero at the joins, which
    // softens the jump.
    double phase = 0.0;
    for (std::size_t i = 0; i < perNote; ++i) {
      phase += note / kSampleRate;
      float value = note > 0.0f ? WaveAt(wave, phase) : 0.0f;
      samples.push_back(volume * Sustain(i, perNote) * value);
    }
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine

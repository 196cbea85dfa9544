/*
 * Keeps the playback state of one clip and a list of overlapping one-shots. Activation registers
 * the source with AudioWorld; from then on the audio system calls either MixInto, which adds
 * samples and moves on, or Advance, which only moves on. Both drop voices that have run out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioWorld.h"

namespace engine {

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  playing_ = true;
  position_ = 0.0;
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot || !IsActiveAndEnabled()) return;
  oneShots_.push_back(Voice{std::move(shot), 0.0, volumeScale});
}

void AudioSource::OnActivate() {
  AudioWorld::Current().sources.Add(*this);
  if (playOnActivation) Play();
}

void AudioSource::OnDeactivate() {
  AudioWorld::Current().sources.Remove(*this);
  Stop();
  oneShots_.clear();
}

// Pitch counts by size only, so a negative one still plays forwards. In a 2 s clip, 0.3 s from
// position 1.9 reaches 2.2, which wraps to 0.2 when looping and otherwise ends the voice. The
// length test keeps fmod from dividing by zero.
bool AudioSource::AdvanceVoice(const AudioClip& c, double& position, double seconds, bool looping) const {
  double length = c.Length();
  position += seconds * std::fabs(pitch);
  if (position < length) return true;
  if (!looping || length <= 0.0) return false;
  position = std::fmod(position, length);
  return true;
}

void AudioSource::Advance(double seconds) {
  if (playing_ && !AdvanceVoice(*clip, position_, seconds, loop)) Stop();
  std::erase_if(oneShots_, [&](Voice& v) { return !AdvanceVoice(*v.clip, v.position, seconds, false); });
}

bool AudioSource::MixVoice(const AudioClip& c, double& position, float level, bool looping, float* out, int frames,
                           int rate) {
  const std::vector<float>& s = c.Samples();
  if (s.empty()) return false;
  double step = std::fabs(pitch) / rate;  // clip seconds per output frame
  double length = c.Length();
  for (int i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!looping) return false;
      position = std::fmod(position, length);
    }
    // Linear interpolation between the two nearest clip samples.
    double at = position * c.SampleRate();
    // Rounding could push the index to the end of the samples, so it is held at the last one.
    auto index = std::min(static_cast<std::size_t>(at), s.size() - 1);
    float frac = static_cast<float>(at - static_cast<double>(index));
    float a = s[index];
    // After the last sample a loop blends into its first one, while a single play blends into
    // silence.
    float b = index + 1 < s.size() ? s[index + 1] : (looping ? s[0] : 0.0f);
    float value = (a + (b - a) * frac) * level;
    out[2 * i] += value;
    out[2 * i + 1] += value;
    position += step;
  }
  return position < length || looping;
}

void AudioSource::MixInto(float* out, int frames, int rate, float gain) {
  // Muting only zeroes the level; positions still move on, so unmuting resumes further along.
  float level = mute ? 0.0f : gain * volume;
  if (playing_ && !MixVoice(*clip, position_, level, loop, out, frames, rate)) Stop();
  // One-shots follow the source's current volume, pitch and mute, even when these change after the
  // shot began.
  std::erase_if(oneShots_,
                [&](Voice& v) { return !MixVoice(*v.clip, v.position, level * v.volume, false, out, frames, rate); });
}

}  // namespace engine

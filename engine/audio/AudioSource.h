#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays a clip from the object. Play() restarts the clip; PlayOneShot() layers extra sounds
// that overlap each other and the clip. Deactivating the object silences everything; with
// playOnActivation the clip starts again each time the object becomes active. Playback runs on
// real time (the time scale does not slow it) and is advanced by the audio system.
class AudioSource : public Component {
 public:
  void Play();  // ignored on an inactive object or without a clip
  void Stop();  // the clip; one-shots play out
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  bool IsPlaying() const { return playing_; }
  double PlaybackTime() const { return position_; }  ///< seconds into the clip
  std::size_t OneShotCount() const { return oneShots_.size(); }

  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnActivation = true;

  // ---- audio system side ----
  // Moves everything on by seconds of real time without producing sound (headless).
  void Advance(double seconds);
  // Adds `frames` stereo frames at `rate` into out (interleaved) and moves on by as much.
  void MixInto(float* out, int frames, int rate, float gain);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds
    float volume = 1.0f;
  };
  // Mixes one voice; false once a non-looping voice has run out.
  bool MixVoice(const AudioClip& clip, double& position, float level, bool looping, float* out, int frames, int rate);
  bool AdvanceVoice(const AudioClip& clip, double& position, double seconds, bool looping) const;

  bool playing_ = false;
  double position_ = 0.0;
  std::vector<Voice> oneShots_;
};

}  // namespace engine

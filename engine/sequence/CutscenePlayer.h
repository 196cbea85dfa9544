#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/messaging/Event.h"
#include "engine/scene/Component.h"
#include "engine/sequence/CutsceneTrack.h"

namespace engine {

// Plays a cutscene: its tracks move cameras and objects and show captions on the game clock
// (scaled time, so a pause holds it), and when the last track ends, or the player skips, every
// track is finished and `stopped` runs once. The cutscene lasts as long as its longest track.
class CutscenePlayer : public Component {
 public:
  bool playOnStart = true;  ///< starts by itself when its scene starts

  template <typename T, typename... Args>
  T& AddTrack(Args&&... args) {
    auto track = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *track;
    tracks_.push_back(std::move(track));
    return ref;
  }

  // From the start; the first poses show at once.
  void Play();
  // Jumps to the end: the tracks leave what their end leaves, and `stopped` runs. Does nothing
  // when not playing, so a second press or a late key cannot end it twice.
  void Skip();

  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  double Duration() const;
  bool WasSkipped() const { return skipped_; }

  // Runs once per play, when it ends by itself or is skipped.
  Event<CutscenePlayer&> stopped;

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void Evaluate(double time);
  void End();

  std::vector<std::unique_ptr<CutsceneTrack>> tracks_;
  double time_ = 0.0;
  bool playing_ = false;
  bool skipped_ = false;
};

}  // namespace engine

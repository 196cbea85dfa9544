/*
 * Runs one clock for a list of tracks. Play resets it and shows time 0, and OnFrame advances it.
 * Reaching the end and Skip share End, which finishes the tracks before listeners are told.
 */
#include "engine/sequence/CutscenePlayer.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

double CutscenePlayer::Duration() const {
  double end = 0.0;
  for (const auto& track : tracks_) end = std::max(end, track->Duration());
  return end;
}

void CutscenePlayer::OnSceneStart() {
  if (playOnStart) Play();
}

void CutscenePlayer::Play() {
  time_ = 0.0;
  skipped_ = false;
  playing_ = true;
  Evaluate(0.0);
}

void CutscenePlayer::Skip() {
  if (!playing_) return;
  skipped_ = true;
  time_ = Duration();
  End();
}

void CutscenePlayer::OnFrame() {
  if (!playing_) return;
  time_ += Time::DeltaTime();
  if (time_ >= Duration()) {
    // Held to the length, so a long last frame does not leave Time() past the end.
    time_ = Duration();
    End();
    return;
  }
  Evaluate(time_);
}

void CutscenePlayer::Evaluate(double time) {
  for (const auto& track : tracks_) track->Evaluate(time);
}

void CutscenePlayer::End() {
  // Off before the tracks and listeners run: a listener that plays it again starts afresh.
  playing_ = false;
  for (const auto& track : tracks_) track->Finish();
  stopped.Invoke(*this);
}

}  // namespace engine

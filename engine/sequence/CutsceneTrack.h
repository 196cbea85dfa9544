#pragma once

namespace engine {

// One line of a cutscene: what it moves, shows or says, keyed by seconds from the cutscene's
// start. The player evaluates every track each frame it plays and finishes them all at its end.
class CutsceneTrack {
 public:
  virtual ~CutsceneTrack() = default;
  // Seconds from the cutscene's start to the track's last key.
  virtual double Duration() const = 0;
  // Shows the state the track holds `time` seconds into the cutscene. Times run forward while
  // playing; a skip jumps straight to the end.
  virtual void Evaluate(double time) = 0;
  // The cutscene is over, played out or skipped: leave behind what the track's end leaves.
  virtual void Finish() {}
};

}  // namespace engine

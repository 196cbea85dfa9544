#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class CutscenePlayer;
}  // namespace engine

namespace game {

// Plays the intro cutscene of the first three career levels before the player is given
// control: the sky dive shows the level's cutscene player, this waits for its end (played out
// or skipped) and then puts the robot into the level.
class TimelineController : public engine::Component {
 public:
  static engine::Handle<TimelineController> instance;
  static bool isTimelineCompleted;
  // Developer runs: a cutscene ends as soon as it starts (the player still gets control the
  // same way, through its end).
  static bool skipCutscenes;
  static constexpr int kCutsceneLevels = 3;  ///< career levels 0 to 2 open with one

  // One per career level 0 to 2.
  std::vector<engine::Handle<engine::CutscenePlayer>> timelineDirector;

  // The cutscene of this level, or nullptr outside career levels 0 to 2 or when it is missing.
  static engine::CutscenePlayer* LevelCutscene();
  // True while this level's intro cutscene plays: the player has no control yet.
  static bool IsIntroPlaying();

  void OnTimelineComplete(engine::CutscenePlayer& director);
  // The Skip button (and the Escape key or the gamepad's Start): the cutscene ends now.
  void SkipCutscene();

  void OnCreate() override { instance = this; }
  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace game

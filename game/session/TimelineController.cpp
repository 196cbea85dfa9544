/*
 * Ties the end of a level's intro cutscene to the start of its sky dive. OnSceneStart clears the
 * static completion flag and subscribes to the cutscene player; whether it plays out or is
 * skipped, its stop arrives in OnTimelineComplete, which picks the sky dive's next step and hides
 * the player object. OnFrame turns key presses into a skip only while the intro plays.
 */
#include "game/session/TimelineController.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/CutscenePlayer.h"
#include "game/activities/SkyDiveManager.h"
#include "game/session/MainManager.h"
#include "game/session/SessionObjects.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"

namespace game {

engine::Handle<TimelineController> TimelineController::instance;
bool TimelineController::isTimelineCompleted = false;
bool TimelineController::skipCutscenes = false;

namespace {

// The lower bound also keeps the cast to an unsigned index in LevelCutscene valid. In mode 0,
// level 2 passes and level 3 does not.
bool CutsceneLevel() {
  const int level = MainMenuManager::LevelNum;
  return MainMenuManager::modeIndex == 0 && level >= 0 && level < TimelineController::kCutsceneLevels;
}

}  // namespace

engine::CutscenePlayer* TimelineController::LevelCutscene() {
  TimelineController* self = instance.Get();
  if (self == nullptr || !CutsceneLevel()) return nullptr;
  const auto level = static_cast<std::size_t>(MainMenuManager::LevelNum);
  // The list is filled separately from kCutsceneLevels and may be shorter, so its size is checked
  // too.
  return level < self->timelineDirector.size() ? self->timelineDirector[level].Get() : nullptr;
}

bool TimelineController::IsIntroPlaying() {
  const engine::CutscenePlayer* director = LevelCutscene();
  return director != nullptr && director->IsPlaying();
}

void TimelineController::OnSceneStart() {
  if (!CutsceneLevel()) return;
  // The flag is static and outlives the scene: left true by an earlier level, it would make
  // OnTimelineComplete return at once.
  isTimelineCompleted = false;
  engine::CutscenePlayer* director = LevelCutscene();
  if (director == nullptr) {
    engine::Log::Warning("TimelineController: no cutscene for this level");
    return;
  }
  director->stopped.Subscribe([this](engine::CutscenePlayer& d) { OnTimelineComplete(d); }, this);
}

void TimelineController::OnTimelineComplete(engine::CutscenePlayer& director) {
  if (isTimelineCompleted) return;
  // Set before the steps below, so a repeated stop cannot start the dive twice.
  isTimelineCompleted = true;
  const int level = MainMenuManager::LevelNum;
  MainManager* main = MainManager::instance.Get();
  SkyDiveManager* sky = SkyDiveManager::instance.Get();
  // A missing level record or aircraft entry skips the sky dive's step; the cutscene still ends.
  if (main != nullptr && sky != nullptr && level >= 0 && static_cast<std::size_t>(level) < main->careerModeLevels.size()) {
    if (main->careerModeLevels[static_cast<std::size_t>(level)].isAirCraft) {
      sky->ShowAircraft();  // the chosen aircraft, with the robot on board
    } else {
      sky->OnDiveBtnClick();  // out of the plane and falling at once
    }
  }
  director.Owner().SetActive(false);
}

void TimelineController::SkipCutscene() {
  if (engine::CutscenePlayer* director = LevelCutscene()) director->Skip();
}

void TimelineController::OnFrame() {
  if (!IsIntroPlaying()) return;
  const engine::InputState& input = engine::InputState::Current();
  // Tested each frame, so skipCutscenes takes effect on the first frame that finds the intro
  // playing.
  if (skipCutscenes || input.GetKeyDown("Escape") || input.GetKeyDown("Gamepad Start")) SkipCutscene();
}

}  // namespace game

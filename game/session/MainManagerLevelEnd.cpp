// The end of a level: victory and failure staging, the payout, the pause, the way out and the
// mission cycle.
#include "game/session/MainManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "game/combat/CreateAI.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/EquipWeapon.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/HandleMapIcons.h"
#include "game/session/SessionObjects.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PrefKeys.h"
#include "kits/third_person/ItemManager.h"
#include "kits/third_person/ThirdPersonCamera.h"

namespace game {

using session::IsShown;
using session::SetText;
using session::Show;
using session::ShowAll;

namespace {

// Slows game time to a hundred-thousandth instead of stopping it; the end panels set exactly 0.
constexpr float kPauseTimeScale = 0.00001f;
constexpr const char* kAllAudioSources = "All Audio Sources";
constexpr const char* kHighScoreKey = "HighScore";

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

}  // namespace

// The first outcome asked for sticks for the rest of the level. A repeat of the same outcome still
// gets true, so this is no once-only guard: after a victory, victory returns true each time and
// failure returns false. Callers that must act once keep their own flag (isPlayed, isCompleted,
// isFailed).
bool MainManager::DecideLevelEnd(LevelEnd end) {
  if (levelEnd == LevelEnd::undecided) levelEnd = end;
  return levelEnd == end;
}

engine::Sequence MainManager::LevelCompleted() {
  // Decided now, at the event that met the target, not when the staging begins.
  if (!DecideLevelEnd(LevelEnd::victory)) co_return;
  co_await engine::WaitSeconds{1.0};
  // Several calls can pass the decision and wait out the same second. The first to wake takes
  // isPlayed and stages the victory; the rest end here.
  if (isPlayed) co_return;
  isPlayed = true;
  Show(hud, false);
  Show(victoryTemplate, true);
  if (kits::ThirdPersonCamera* cam = robotCam.Get()) cam->Owner().SetActive(false);
  if (engine::SceneObject* robot = CurrentRobot()) robot->SetActive(false);
  Show(dragon, false);
  // The skin may have no entry in Car, so the index is checked here and a missing truck is
  // skipped.
  if (Skin() >= 0 && static_cast<std::size_t>(Skin()) < Car.size()) Show(Car[static_cast<std::size_t>(Skin())], false);
  if (engine::AudioSource* music = mainAudioSource.Get()) music->Stop();
  DisableCanvases();
  if (MainMenuManager::modeIndex == 4) {
    co_await engine::WaitSeconds{7.0};
  } else {
    if (engine::SceneObject* v = victoryTemplate.Get()) {
      if (auto* animator = v->GetComponent<engine::Animator>()) animator->SetInteger("Victory", engine::Random::Range(0, 4));
    }
    co_await engine::WaitSeconds{3.0};
  }
  LevelCompletedCustom();
}

void MainManager::LevelCompletedCustom() {
  // isCompleted keeps the payout to one per level, since DecideLevelEnd lets a second victory call
  // through. A direct call with nothing decided yet settles the level as a victory itself.
  if (isCompleted || !DecideLevelEnd(LevelEnd::victory)) return;
  DisableCanvases();
  Show(CompletedPanel, true);
  OfferNextLevel();
  // The level stands still behind the panel. Next, Restart and OpenMenu each set the scale back to
  // 1, and another way out would have to do the same.
  engine::Time::SetTimeScale(0.0f);
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  // Modes 0, 3 and 4 each keep their own progress; in other modes the key is null and only the pay
  // is stored.
  const char* progressKey = mode == 0 ? PrefKeys::LevelsCompleted
                            : mode == 3 ? PrefKeys::LevelsCompleted1
                            : mode == 4 ? PrefKeys::LevelsCompleted4
                                        : nullptr;
  // The unlock of the next level and the level's pay commit together: a kill between them must
  // not leave one without the other.
  Store().Atomically([&] {
    // LevelNum counts from 0 and the store holds how many levels are done. Finishing LevelNum 4
    // with 4 stored writes 5; replaying it with 7 stored changes nothing, so progress does not go
    // back.
    if (progressKey != nullptr && Store().GetInt(progressKey, 0) <= level) Store().SetInt(progressKey, level + 1);
    Store().AddIntSaturating(PrefKeys::CashEarned, pointsScored, 500);
    return true;
  });
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (mode == 0 && analytics != nullptr) analytics->LevelComplete("Carreer_Mode", level + 1);
  if (mode == 3 || mode == 4) {
    if (engine::SceneObject* robot = CurrentRobot()) {
      if (auto* weapon = robot->GetComponentInChildren<EquipWeapon>(true)) {
        if (weapon->itemManager) weapon->itemManager->LeaveEquippedItem(0, false);
      }
    }
    Show(aimCanvas, false);
  }
  if (analytics != nullptr && mode == 5) analytics->ModeCompleted("MechBattle_Mode");
  if (analytics != nullptr && mode == 1) analytics->ModeCompleted("Survival_Mode");
  isCompleted = true;
  SetText(rewardText, engine::FormatInt(pointsScored));
  // Creation is switched off before DestroyAllCars, so that the cleared actors are not replaced
  // behind the panel.
  if (CreateAI* ai = AiCreateScript.Get()) {
    ai->createVehicles = false;
    ai->createHumans = false;
  }
  DestroyAllCars();
  if (engine::SceneObject* audio = engine::FindObject(kAllAudioSources)) audio->SetActive(false);
  ShowInterstitial("Interstitial_LevelComplete");
}

void MainManager::LevelFailed() { StartSequence(failedActive()); }

engine::Sequence MainManager::failedActive() {
  // The failure is claimed before the wait, so a target met during these three seconds can no
  // longer turn the level into a victory. isFailed stops a second staging from starting.
  if (isFailed || !DecideLevelEnd(LevelEnd::failure)) co_return;
  isFailed = true;
  co_await engine::WaitSeconds{3.0};
  LevelFailedCustom();
}

void MainManager::LevelFailedCustom() {
  // A call after a victory does nothing; one with nothing decided settles the level as a failure.
  // Nothing is paid on this path.
  if (!DecideLevelEnd(LevelEnd::failure)) return;
  DisableCanvases();
  Show(failedPanel, true);
  OfferNextLevel();
  const int mode = MainMenuManager::modeIndex;
  if (mode == 1) UPdateScoreTextSurvival();
  if (mode == 0) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      analytics->LevelFailed("Carreer_Mode", MainMenuManager::LevelNum + 1);
    }
  }
  engine::Time::SetTimeScale(0.0f);
  if (engine::SceneObject* audio = engine::FindObject(kAllAudioSources)) audio->SetActive(false);
  ShowInterstitial("Interstitial_LevelFailed");
  Show(aimCanvas, false);
}

void MainManager::UPdateScoreTextSurvival() {
  if (engine::Text* t = scoreTextEnd.Get()) t->Owner().SetActive(true);
  if (engine::Text* t = highScoreText.Get()) t->Owner().SetActive(true);
  // Only a strictly higher score is a record: with 300 stored, 300 leaves the image alone and 301
  // shows it. The store is updated before the label below reads it back, so the label shows the
  // new record at once.
  if (Store().GetInt(kHighScoreKey, 0) < pointsScored) {
    Store().SetInt(kHighScoreKey, pointsScored);
    Show(highScoreImage, true);
  }
  SetText(scoreTextEnd, "Score = " + engine::FormatInt(pointsScored));
  SetText(highScoreText, "High Score = " + engine::FormatInt(Store().GetInt(kHighScoreKey, 0)));
}

void MainManager::DestroyAllCars() {
  for (DestroySceneObject* actor : engine::FindObjectsOfType<DestroySceneObject>(true)) {
    // The actor's whole root goes, not just the object that carries the component.
    engine::Destroy(&actor->Root());
  }
}

bool MainManager::IsLastLevel() const {
  // pointsToScore holds one entry per level. With 10 entries LevelNum 9 is the last (9 + 1 >= 10)
  // and 8 is not; an empty list makes level 0 the last.
  return static_cast<std::size_t>(MainMenuManager::LevelNum) + 1 >= pointsToScore.size();
}

void MainManager::OfferNextLevel() {
  // Survival and the missions have no levels: a failure there has no level to skip to.
  const int mode = MainMenuManager::modeIndex;
  const bool levels = mode == 0 || mode == 3 || mode == 4;
  // This only hides the buttons; it does not show them again.
  if (!levels || IsLastLevel()) ShowAll(nextBtns, false);
}

void MainManager::Pause() {
  engine::Time::SetTimeScale(kPauseTimeScale);
  Show(pausePanel, true);
  if (engine::SceneObject* audio = engine::FindObject(kAllAudioSources)) {
    // Kept so that Resume wakes the same object that was silenced here.
    tempAudio = audio;
    audio->SetActive(false);
  }
  const int c = pauseBtnAdCounter++;
  // The count before the increment decides: 0 shows an interstitial, 1 does not, 2 does again.
  if (c % 2 == 0) ShowInterstitial("Interstitial_Pause");
}

void MainManager::Resume() {
  engine::Time::SetTimeScale(1.0f);
  Show(pausePanel, false);
  if (engine::SceneObject* audio = tempAudio.Get()) {
    audio->SetActive(true);
    // Forgotten once woken, so a Resume with no new Pause leaves the audio alone.
    tempAudio.Reset();
  }
}

void MainManager::Restart() {
  // Time scale and volume are global rather than part of the scene, so both are restored before
  // the reload. LevelNum is untouched, and the same level starts again.
  engine::Time::SetTimeScale(1.0f);
  engine::AudioListener::SetVolume(1.0f);
  engine::Runtime::Current().Scenes().ReloadActive();
}

// The menu opens at normal speed, whatever pause or slow motion the level was in.
void MainManager::OpenMenu() {
  engine::Time::SetTimeScale(1.0f);
  engine::Runtime::Current().Scenes().Load(kMainMenuScene);
}

void MainManager::Home() {
  engine::AudioListener::SetVolume(1.0f);
  OpenMenu();
  CustomEvent("HomeButtonClick");
}

void MainManager::ModeSelectionBtn() {
  // The static flag outlives this scene, and it is set before the load so that the menu can find
  // it.
  MainMenuManager::isModeSelectionScene = true;
  OpenMenu();
}

void MainManager::RobotSelectionBtn() {
  MainMenuManager::isRobotSelectionScene = true;
  OpenMenu();
  CustomEvent("RobotSelectionClick");
}

void MainManager::PlaneSelectionBtn() {
  MainMenuManager::isPlaneSelectionScene = true;
  OpenMenu();
}

void MainManager::Next() {
  // Past a mode's last level there is no level to load: the menu opens on the modes instead.
  if (IsLastLevel()) {
    ModeSelectionBtn();
    return;
  }
  // LevelNum is static and survives the reload, which is how the same scene comes up as the next
  // level. Progress is not stored here, so skipping ahead from the failed panel unlocks nothing.
  MainMenuManager::LevelNum += 1;
  Show(loading, true);
  engine::Runtime::Current().Scenes().ReloadActive();
  engine::Time::SetTimeScale(1.0f);
  if (IsShown(CompletedPanel)) {
    ShowInterstitial("Interstitial_NextbtnCompletePanel");
  } else if (IsShown(failedPanel)) {
    ShowInterstitial("Interstitial_NextbtnFailPanel");
  }
}

void MainManager::acceptMission() {
  // state is the form the mission asks for, currentState the one the player is in; a player
  // already in the right form is not transformed again.
  if (state == playerstate::robot && currentState != playerstate::robot) {
    TransformToRobot();
  } else if (state == playerstate::monsterTruck && currentState != playerstate::monsterTruck) {
    TransformToCar();
  } else if (state == playerstate::dragon) {
    engine::Log::Info("insiteBus");
    if (currentState != playerstate::dragon) TransformToDragon();
  }
  if (engine::SceneObject* markers = missionsObj.Get()) {
    if (auto* icons = markers->GetComponent<HandleMapIcons>()) icons->DisableIcons();
  }
  SetText(scoreText, engine::FormatInt(pointsScored) + "/" + engine::FormatInt(pointsToScoreMissionMode));
  Show(missionAssignPanel, false);
  // The method is named by a string, so renaming hideMissionObj means changing it here too.
  Invoke("hideMissionObj", 0.3);
}

void MainManager::denyMission() { Show(missionAssignPanel, false); }

void MainManager::hideMissionObj() { Show(missionsObj, false); }

// levelEnd is read but not set: a finished mission does not end the run, which can go on to
// NextMission or still fail later.
engine::Sequence MainManager::LevelCompletedMissionMode() {
  // Only the call that takes the flag shows the interstitial, after its wait: scores that
  // arrive meanwhile would each show one more. A run already failing completes nothing.
  if (isMissionCompleted || levelEnd == LevelEnd::failure) co_return;
  isMissionCompleted = true;
  co_await engine::WaitSeconds{3.0};
  Show(completePanelMissionMode, true);
  // A mission pays a fixed 1000, whatever the score.
  Store().AddIntSaturating(PrefKeys::CashEarned, 1000, 500);
  engine::Time::SetTimeScale(0.0f);
  ShowInterstitial("Interstitial_MissionLevelCompleted");
}

void MainManager::NextMission() {
  // Clearing the flag lets LevelCompletedMissionMode run again for the next mission.
  isMissionCompleted = false;
  pointsScored = 0;
  engine::Time::SetTimeScale(1.0f);
  SetText(scoreText, "GetMission");
  // Until another mission sets its own target, this one stays far above the score, which has just
  // gone back to 0.
  pointsToScoreMissionMode = 1000000000;
  Show(completePanelMissionMode, false);
  Show(missionsObj, true);
  ShowInterstitial("Interstitial_NextMission");
}

}  // namespace game

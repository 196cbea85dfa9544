/*
 * Keeps the score of a battle, settles its outcome and runs the respawn countdown. Kills arrive
 * through the Update methods, which raise a counter, redraw the texts and call
 * CheckGameWinScenario; MyTimer calls that same check when the clock runs out. A decision
 * schedules GameWin or GameFail by name, and ShowResult then freezes time, fills the panel and
 * hands the totals to the scoreboard. The countdown is separate: ActivateFader starts it,
 * FaderTick schedules itself again each second, and OnFrame empties the respawn image.
 */
#include "game/mech_battle/MyGameManager.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mech_battle/MyTimer.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/mech_battle/RandomizingScores.h"

namespace game {

namespace {

constexpr double kOutcomeDelay = 2.0;
constexpr float kRespawnFillPerSecond = 0.25f;

engine::Handle<MyGameManager> instance_;

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

MyGameManager::MyGameManager() {
  // Invoke is given these same strings, so a name changed here must change in the Invoke calls
  // too.
  ExposeMethod("GameWin", [this] { GameWin(); });
  ExposeMethod("GameFail", [this] { GameFail(); });
  ExposeMethod("FaderTick", [this] { FaderTick(); });
}

MyGameManager* MyGameManager::Instance() { return instance_.Get(); }

void MyGameManager::OnCreate() { instance_ = this; }

void MyGameManager::OnSceneStart() {
  // FaderTimer itself is counted down, so its starting value is kept here for FaderTick to
  // restore.
  TempTimer = FaderTimer;
  SetText(FaderTimerText, std::to_string(TempTimer));
  SetText(BlueTeamScoreText, "0/" + std::to_string(TotalKillsToScore));
  SetText(RedTeamScoreText, "0/" + std::to_string(TotalKillsToScore));
  if (MyTimer* timer = myTimer.Get()) timer->timerIsRunning = true;
}

void MyGameManager::ShowScores() {
  SetText(BlueTeamScoreText, std::to_string(BlueTeamScoreCounter) + "/" + std::to_string(TotalKillsToScore));
  SetText(RedTeamScoreText, std::to_string(RedTeamScoreCounter) + "/" + std::to_string(TotalKillsToScore));
}

void MyGameManager::UpdatePlayerScore() {
  if (isGameFinished) return;
  // Capping at INT32_MAX - 1 before adding makes a full counter stay at INT32_MAX instead of
  // overflowing.
  BlueTeamScoreCounter = std::min(BlueTeamScoreCounter, INT32_MAX - 1) + 1;
  ShowScores();
  CheckGameWinScenario();
}

void MyGameManager::UpdatePlayerScoreByPlayer() {
  if (isGameFinished) return;
  playerKills = std::min(playerKills, INT32_MAX - 1) + 1;
  // Blue's point is added here, so a caller must not report the same kill to UpdatePlayerScore as
  // well.
  UpdatePlayerScore();
}

void MyGameManager::UpdateEnemyScore() {
  if (isGameFinished) return;
  RedTeamScoreCounter = std::min(RedTeamScoreCounter, INT32_MAX - 1) + 1;
  ShowScores();
  CheckGameWinScenario();
}

void MyGameManager::CheckGameWinScenario() {
  if (isGameFinished) return;
  MyTimer* timer = myTimer.Get();
  if (timer != nullptr && timer->timerIsRunning) {
    // The Update methods add one and check at once, so equality catches the kill that reaches the
    // target.
    if (BlueTeamScoreCounter == TotalKillsToScore) {
      Invoke("GameWin", kOutcomeDelay);
      timer->timerIsRunning = false;
    } else if (RedTeamScoreCounter == TotalKillsToScore) {
      Invoke("GameFail", kOutcomeDelay);
      timer->timerIsRunning = false;
    }
  } else {
    // Reached with the clock stopped: 12 to 12 schedules GameWin, 11 to 12 GameFail.
    Invoke(BlueTeamScoreCounter >= RedTeamScoreCounter ? "GameWin" : "GameFail", kOutcomeDelay);
  }
  SetText(WinningLosingText, BlueTeamScoreCounter < RedTeamScoreCounter ? "Losing" : "Winning");
}

void MyGameManager::ShowResult(bool won) {
  isGameFinished = true;
  // Scaled time stands still from here on; RestartAndNextButton sets the scale back to 1.
  engine::Time::SetTimeScale(0.0f);
  SetText(BlueTeamFinalScoreText, std::to_string(BlueTeamScoreCounter));
  SetText(RedTeamFinalScoreText, std::to_string(RedTeamScoreCounter));
  const std::array<std::string, 2>& sprites = won ? WinSprites : FailSprites;
  for (std::size_t i = 0; i < WinFail.size(); ++i) {
    if (engine::Image* image = WinFail[i].Get()) image->SetSprite(sprites[i]);
  }
  for (const auto& trophy : Trophies) {
    if (engine::Image* image = trophy.Get()) image->SetSprite(won ? WinTrophy : FailTrophy);
  }
  SetText(RewardText[0], won ? "3000" : "0");
  SetText(RewardText[1], won ? "0" : "3000");
  Show(GameWinPanel, true);
  // The board shares out these totals among its names.
  RandomizingScores::SetPlayerKillPref(playerKills);
  // The totals have to be stored before ShowResults below, which reads them back from the store to
  // fill the board.
  RandomizingScores::SetPlayerScorePref(BlueTeamScoreCounter);
  RandomizingScores::SetEnemyScorePref(RedTeamScoreCounter);
  if (RandomizingScores* board = scoreboard.Get()) board->ShowResults();
  // Every match played, won or lost, counts toward the mech-battle achievement.
  AchievementsAndVCHandler::Raise(&DATA::MechBattleModePlay10Times);
  onGameEnded.Invoke(won);
}

void MyGameManager::GameWin() { ShowResult(true); }
void MyGameManager::GameFail() { ShowResult(false); }

void MyGameManager::ActivateFader() {
  // A second death during the countdown would run two countdowns at once.
  if (IsRespawning || IsInvoking("FaderTick")) return;
  Show(Fader, true);
  if (engine::Image* image = RespawnImage.Get()) image->SetFillAmount(1.0f);
  IsRespawning = true;
  SetText(FaderTimerText, std::to_string(FaderTimer));
  Invoke("FaderTick", 1.0);
}

void MyGameManager::FaderTick() {
  // From 5, the first five ticks show 4 down to 0 and the sixth lands here, about 6 s after
  // ActivateFader.
  if (FaderTimer <= 0) {
    FaderTimer = TempTimer;
    Show(Fader, false);
    SetText(FaderTimerText, std::to_string(TempTimer));
    Show(PlayerControls, true);
    onRespawnDue.Invoke();
    return;
  }
  FaderTimer -= 1;
  SetText(FaderTimerText, std::to_string(FaderTimer));
  Invoke("FaderTick", 1.0);
}

void MyGameManager::OnFrame() {
  if (!IsRespawning) return;
  engine::Image* image = RespawnImage.Get();
  const float fill = image != nullptr ? image->FillAmount() : 0.0f;
  if (fill > 0.0f) {
    image->SetFillAmount(std::max(0.0f, fill - kRespawnFillPerSecond * engine::Time::DeltaTime()));
  } else {
    // At 0.25 per second a full image empties in about 4 s, before a countdown from 5 is over,
    // which is why ActivateFader also asks IsInvoking. With no image the flag drops on the next
    // frame.
    IsRespawning = false;
  }
}

void MyGameManager::Home() { engine::Runtime::Current().Scenes().Load(homeScene); }

void MyGameManager::RestartAndNextButton() {
  engine::Time::SetTimeScale(1.0f);
  const int index =
      battleScene >= 0 ? battleScene : engine::Runtime::Current().Scenes().IndexOf(Owner().GetScene().Name());
  if (index >= 0) engine::Runtime::Current().Scenes().Load(index);
}

}  // namespace game

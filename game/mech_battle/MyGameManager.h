#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MyTimer;
class RandomizingScores;

// The team battle: blue (the player's team) and red score a point per kill of the other side,
// and the match is won or lost when a team reaches the kill target or, at the end of the match
// clock, on the scores as they stand (a tie wins). The outcome shows 2 s after it is decided;
// kills in between still count. A player whose mech falls waits out the respawn countdown.
class MyGameManager : public engine::Component {
 public:
  MyGameManager();

  // Scores.
  std::int32_t BlueTeamScoreCounter = 0;
  std::int32_t RedTeamScoreCounter = 0;
  std::int32_t TotalKillsToScore = 20;
  bool isGameFinished = false;
  /// Kills made by the player in person (counted in blue's score too).
  std::int32_t playerKills = 0;

  // Texts.
  engine::Handle<engine::Text> BlueTeamScoreText, RedTeamScoreText, WinningLosingText;
  engine::Handle<engine::Text> BlueTeamFinalScoreText, RedTeamFinalScoreText, FaderTimerText;
  std::array<engine::Handle<engine::Text>, 2> RewardText;

  // The result panel.
  engine::Handle<engine::SceneObject> GameWinPanel;
  std::array<engine::Handle<engine::Image>, 2> WinFail;
  std::array<std::string, 2> WinSprites, FailSprites;
  std::array<engine::Handle<engine::Image>, 3> Trophies;
  std::string WinTrophy, FailTrophy;

  // Respawn.
  engine::Handle<engine::SceneObject> Fader;
  std::int32_t FaderTimer = 5;  ///< countdown seconds
  std::int32_t TempTimer = 5;
  engine::Handle<engine::Image> RespawnImage;
  bool IsRespawning = false;
  engine::Handle<engine::SceneObject> PlayerControls;

  engine::Handle<MyTimer> myTimer;
  /// The board filled when the result panel shows (none: no board).
  engine::Handle<RandomizingScores> scoreboard;

  /// Raised when the respawn countdown is over: the player's mech may come back.
  tarsk::Event<> onRespawnDue;
  /// Raised when the result panel shows; true for a win.
  tarsk::Event<bool> onGameEnded;

  static MyGameManager* Instance();

  void UpdatePlayerScore();
  void UpdateEnemyScore();
  /// A red kill made by the player in person: blue's point, and the player's own tally.
  void UpdatePlayerScoreByPlayer();
  void CheckGameWinScenario();
  void GameWin();
  void GameFail();
  void ActivateFader();
  /// Back to the main menu.
  void Home();
  /// The battle again, from the start.
  void RestartAndNextButton();

  /// The main menu's and this battle's build indices.
  int homeScene = 1;
  int battleScene = -1;  ///< -1: the scene this manager is in

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void ShowScores();
  void FaderTick();
  void ShowResult(bool won);
};

}  // namespace game

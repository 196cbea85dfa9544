#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class MyTimer;

// The team battle's results board. The match keeps only three totals (the player's own kills,
// each team's score); the board names a few members per side and shares each side's total out
// among them at random, so that each column adds up exactly to its total.
class RandomizingScores : public engine::Component {
 public:
  /// A draw from 0 to bound - 1 (0 when bound is 0 or less).
  using Draw = std::function<std::int32_t(std::int32_t bound)>;

  std::int32_t ExpectedSumFriendly = 100;
  std::int32_t ExpectedCountFriendly = 1;
  std::vector<std::int32_t> fieldsFriendlies;
  std::vector<engine::Handle<engine::Text>> KillstoShowTextFriendlies;
  std::vector<std::string> NamesFriendlies;
  std::int32_t ExpectedSumEnemies = 100;
  std::int32_t ExpectedCountEnemies = 1;
  std::vector<std::int32_t> fieldsEnemies;
  std::vector<engine::Handle<engine::Text>> KillstoShowTextEnemies;
  std::vector<std::string> NamesEnemies;
  engine::Handle<MyTimer> _timerScript;
  engine::Handle<engine::Text> PlayerKill;
  engine::Handle<engine::Text> PlayerTeamKill;
  engine::Handle<engine::Text> EnemyTeamKill;

  static RandomizingScores* Instance();

  static std::int32_t PlayerKillPref();
  static void SetPlayerKillPref(std::int32_t value);
  static std::int32_t PlayerScorePref();
  static void SetPlayerScorePref(std::int32_t value);
  static std::int32_t EnemyScorePref();
  static void SetEnemyScorePref(std::int32_t value);

  /// Spreads `sum` over `count` members. The friendly form draws every member and counts the
  /// last member's draw in the share; the enemy form leaves the last member undrawn. The last
  /// member takes whatever rounding leaves, so the entries add up to `sum` (taken as 0 when
  /// negative). A count below 1 gives no entries.
  static std::vector<std::int32_t> Spread(std::int32_t sum, std::int32_t count, bool drawLast, const Draw& draw);

  /// Stops the match clock and fills the board from the three stored totals.
  void ShowResults();
  void PlayerKills();
  void EnemyKills();

  /// The draws, for tests; the engine's random numbers by default.
  Draw draw;

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  void PlayerData();
  void EnemyData();
};

}  // namespace game

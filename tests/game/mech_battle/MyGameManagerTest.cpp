/*
 * Plays short matches between the blue and red teams to check when a match ends and who wins.
 * Kills go through the manager, which stops the clock at the target score; otherwise the clock
 * running out ends the match. Either way the result arrives after a delay, through onGameEnded,
 * the panel and the score board. The end of a match sets the global time scale to 0, so each test
 * puts it back to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/mech_battle/MyGameManager.h"
#include "game/mech_battle/MyTimer.h"
#include "game/mech_battle/RandomizingScores.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "tests/support/TestContext.h"

namespace {

using game::MyGameManager;
using game::MyTimer;

// A match with a target of 3 and a 10 s clock, its result panel and board.
struct Match {
  testing_support::TestContext ctx;
  MyGameManager* manager = nullptr;
  MyTimer* timer = nullptr;
  game::RandomizingScores* board = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Text* winning = nullptr;
  engine::Text* blueScore = nullptr;
  engine::Text* clock = nullptr;
  int ended = 0;
  bool won = false;

  Match() {
    // Every match gets its own in-memory store, registered before the scene loads, so nothing is
    // read from or written to disk.
    ctx.runtime().GetServices().Set<engine::PersistentStore>(
        std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
    ctx.LoadScene([&](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("Match");
      manager = &o.AddComponent<MyGameManager>();
      timer = &o.AddComponent<MyTimer>();
      board = &o.AddComponent<game::RandomizingScores>();
      board->_timerScript = timer;
      manager->TotalKillsToScore = 3;
      manager->myTimer = timer;
      manager->scoreboard = board;
      timer->gameManager = manager;
      panel = &s.CreateObject("GameWinPanel");
      panel->SetActive(false);
      manager->GameWinPanel = panel;
      winning = &s.CreateObject("Winning").AddComponent<engine::Text>();
      manager->WinningLosingText = winning;
      blueScore = &s.CreateObject("Blue").AddComponent<engine::Text>();
      manager->BlueTeamScoreText = blueScore;
      clock = &s.CreateObject("Clock").AddComponent<engine::Text>();
      timer->timeText = clock;
    });
    // Counting the calls, not just noting one, lets the tests catch a match that ends twice.
    manager->onGameEnded.Subscribe([this](bool w) {
      ++ended;
      won = w;
    });
    ctx.StepFrames(1);
  }
  // Scores all blue kills before the red ones, so a caller that needs another order has to split
  // the calls.
  void Kills(int blue, int red) {
    for (int i = 0; i < blue; ++i) manager->UpdatePlayerScore();
    for (int i = 0; i < red; ++i) manager->UpdateEnemyScore();
  }
};

TEST(MyGameManagerTest, TheFirstTeamToTheTargetDecidesTheMatchTwoSecondsLater) {
  struct Case {
    int blue, red;
    bool blueLast;
    bool won;
  };
  for (const Case c : {Case{2, 3, false, false}, Case{3, 2, true, true}}) {
    Match m;
    // The record is reached through a static call and may carry over between matches, so the test
    // compares against the value from before.
    const int played = game::AchievementsAndVCHandler::Record().MechBattleModePlay10Times;
    EXPECT_EQ(m.blueScore->GetText(), "0/3");
    // Leaves the deciding team one kill short: both cases stand at 2:2 here, and the next kill
    // makes 2:3 or 3:2.
    m.Kills(c.blueLast ? c.blue - 1 : c.blue, c.blueLast ? c.red : c.red - 1);
    EXPECT_TRUE(m.timer->timerIsRunning);
    if (c.blueLast) {
      m.manager->UpdatePlayerScore();
    } else {
      m.manager->UpdateEnemyScore();
    }
    EXPECT_FALSE(m.timer->timerIsRunning) << "reaching the target stops the clock";
    m.ctx.Simulate(1.5);
    EXPECT_FALSE(m.panel->IsActiveSelf()) << "the outcome waits 2 s";
    // 2.5 s after the deciding kill, past the 2 s delay.
    m.ctx.Simulate(1.0);
    EXPECT_TRUE(m.panel->IsActiveSelf());
    EXPECT_EQ(m.ended, 1);
    EXPECT_EQ(game::AchievementsAndVCHandler::Record().MechBattleModePlay10Times, played + 1)
        << "a match played counts once toward its achievement";
    EXPECT_EQ(m.won, c.won);
    EXPECT_TRUE(m.manager->isGameFinished);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(m.winning->GetText(), c.won ? "Winning" : "Losing");
    // The board shares out the final totals.
    EXPECT_EQ(game::RandomizingScores::PlayerScorePref(), c.blue);
    EXPECT_EQ(game::RandomizingScores::EnemyScorePref(), c.red);
    m.manager->UpdateEnemyScore();
    EXPECT_EQ(m.manager->RedTeamScoreCounter, c.red) << "a kill after the end is ignored";
    // The time scale outlives the Match; left at 0 it would freeze the next one.
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST(MyGameManagerTest, AKillInTheWaitAfterTheTargetStillCounts) {
  Match m;
  m.Kills(3, 0);
  m.ctx.Simulate(1.0);
  // Lands 1 s into the 2 s delay: the red total rises to 1, but the blue win stands.
  m.manager->UpdateEnemyScore();
  m.ctx.Simulate(1.5);
  ASSERT_EQ(m.ended, 1);
  EXPECT_TRUE(m.won);
  EXPECT_EQ(m.manager->RedTeamScoreCounter, 1);
  engine::Time::SetTimeScale(1.0f);
}

TEST(MyGameManagerTest, WhenTheClockRunsOutTheScoresDecideAndATieWins) {
  struct Case {
    int blue, red;
    bool won;
  };
  // No team reaches the target of 3, so the clock alone ends these matches.
  for (const Case c : {Case{2, 2, true}, Case{1, 2, false}, Case{0, 0, true}, Case{2, 1, true}}) {
    Match m;
    // Set after the constructor's frame, so the full 3 s run from here.
    m.timer->timeRemaining = 3.0f;
    m.Kills(c.blue, c.red);
    // Leaves about 0.5 s, shown as 00:01 because the clock adds a second before cutting to whole
    // ones.
    m.ctx.Simulate(2.5);
    EXPECT_EQ(m.clock->GetText(), "00:01");
    EXPECT_TRUE(m.timer->timerIsRunning);
    m.ctx.Simulate(1.0);
    EXPECT_FALSE(m.timer->timerIsRunning);
    EXPECT_TRUE(m.ctx.Logged("Time has run out!"));
    EXPECT_TRUE(m.manager->isGameFinished);
    m.ctx.Simulate(2.5);
    EXPECT_EQ(m.ended, 1) << c.blue << ":" << c.red;
    EXPECT_EQ(m.won, c.won) << c.blue << ":" << c.red;
    EXPECT_TRUE(m.panel->IsActiveSelf());
    engine::Time::SetTimeScale(1.0f);
  }
}

// One second is added and the fraction cut: 59.5 gives 60.5 and so 01:00, and 125 gives 126, which
// is 2 min 6 s.
TEST(MyGameManagerTest, ClockShowsTheRemainingTimePlusOneSecond) {
  EXPECT_EQ(MyTimer::Format(59.5f), "01:00");
  EXPECT_EQ(MyTimer::Format(0.2f), "00:01");
  EXPECT_EQ(MyTimer::Format(9.98f), "00:10");
  EXPECT_EQ(MyTimer::Format(125.0f), "02:06");
}

}  // namespace

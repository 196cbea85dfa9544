/*
 * Runs levels to their end in a CityWorld and checks what the player sees and keeps: the end
 * panels, the coins, the unlocked level, the high score, the ads and the scene loaded next. A
 * typical test lands the robot, sets the points or reports kills through EnemyKilled, lets
 * simulated time pass the wait before the panel, then reads the panels and the store. Kills earn
 * coins of their own besides the level's pay, so the expected sums keep the two apart. Where
 * progress has to outlive a city, the test makes the store itself and hands it in.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "game/session/MainManager.h"
#include "game/shell/MainMenuManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFaults.h"
#include "tests/game/session/CityWorld.h"

using game::MainMenuManager;
using session_testing::CityWorld;

namespace {

TEST(LevelEnd, PayoutComesAfterTheStagingAndPaysThePoints) {
  struct Case {
    int mode;
    double staging;
  };
  for (Case c : {Case{0, 4.0}, Case{4, 8.0}}) {
    SCOPED_TRACE(c.mode);
    CityWorld city({c.mode, 3});
    city.Land();
    city.Main().pointsScored = 7200;
    // The 500 stands in when no cash is stored yet. Reading the base before the payout keeps the
    // check below independent of it: 500 becomes 7700.
    const int cash = city.Int("CashEarned", 500);
    city.Main().StartSequence(city.Main().LevelCompleted());
    // Looks 0.2 s either side of the wait: in mode 0 the panel is still absent at 3.8 s and up at
    // 4.2 s, in mode 4 absent at 7.8 s and up at 8.2 s.
    city.Simulate(c.staging - 0.2);
    EXPECT_FALSE(city.Shown("CompletedPanel"));
    city.Simulate(0.4);
    EXPECT_TRUE(city.Shown("CompletedPanel"));
    EXPECT_EQ(city.Int("CashEarned"), cash + 7200);
    EXPECT_EQ(city.Text("RewardText"), "7200");
  }
}

// The next level's unlock and the level's pay are one commit: a kill before any write of the
// payout leaves both on disk or neither.
TEST(LevelEnd, TheUnlockAndThePayCommitTogether) {
  using store_tests::WriteFaults;
  // In a child: the payout on the store at `path`, with the fault armed right before it. Exits
  // with the number of writes the payout made.
  auto payOut = [](const std::string& path, WriteFaults::Mode mode, int at) {
    {
      // The inner block releases the seeding store before the fork, so the child opens the file
      // afresh and inherits no open store.
      auto seed = engine::PersistentStore::OpenFile(path);
      seed->SetInt("LevelsCompleted", 4);
      seed->SetInt("CashEarned", 1000);
    }
    // The kill has to end a process of its own, or it would take the test runner down with it.
    const pid_t child = fork();
    if (child == 0) {
      WriteFaults::Install();
      int writes = 0;
      {
        auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::OpenFile(path));
        CityWorld city({0, 4}, store);
        city.Main().pointsScored = 3000;
        // Armed after the city is built, so the writes of loading and setup are neither counted
        // nor hit by the fault.
        WriteFaults::Arm(mode, at);
        city.Main().LevelCompletedCustom();
        // Read before the store and the city are torn down, so the figure covers the payout alone.
        writes = WriteFaults::Writes();
        WriteFaults::Arm(WriteFaults::Mode::Count);
      }
      // _exit skips the exit handlers inherited from the test runner. An exit status carries 8
      // bits, so the count must stay below 256.
      _exit(writes);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  };
  store_tests::TempFolder counting;
  const int counted = payOut(counting.File("progress.db"), WriteFaults::Mode::Count, 0);
  // WEXITSTATUS means something only after a normal exit, so this comes before the count is read.
  ASSERT_TRUE(WIFEXITED(counted));
  const int writes = WEXITSTATUS(counted);
  // With a count of zero the loop below would not run and the test would pass without checking
  // anything.
  ASSERT_GT(writes, 0);
  for (int at = 1; at <= writes; ++at) {
    SCOPED_TRACE("kill at write " + std::to_string(at) + " of " + std::to_string(writes));
    store_tests::TempFolder folder;
    // The status is ignored here, since the child is meant to die midway; the file it leaves
    // behind is what counts.
    payOut(folder.File("progress.db"), WriteFaults::Mode::Kill, at);
    auto reopened = engine::PersistentStore::OpenFile(folder.File("progress.db"));
    // The fallback of -1 matches neither accepted pair, so a missing key fails the check too.
    const int level = reopened->GetInt("LevelsCompleted", -1);
    const int cash = reopened->GetInt("CashEarned", -1);
    // Both written means level 4 + 1 = 5 and cash 1000 + 3000 = 4000; neither written means the
    // seeded 4 and 1000. A mix such as 5 with 1000 is a split commit.
    EXPECT_TRUE((level == 5 && cash == 4000) || (level == 4 && cash == 1000)) << level << " " << cash;
  }
}

TEST(LevelEnd, TwoKillsPastTheTargetPayOnce) {
  CityWorld city({0, 4});
  city.Land();
  // Starts on the target, so either kill alone is enough to end the level and the second could
  // trigger another payout.
  city.Main().pointsScored = city.Main().pointsToScore.at(4);
  const int cash = city.Int("CashEarned", 500);
  city.Main().EnemyKilled(100);
  city.Main().EnemyKilled(100);
  city.Simulate(5.0);
  EXPECT_TRUE(city.Shown("CompletedPanel"));
  // The 200 is the kills' own coins. pointsScored is read after the run, so it includes what the
  // kills added to the score.
  EXPECT_EQ(city.Int("CashEarned"), cash + 200 + city.Main().pointsScored);
  EXPECT_EQ(city.Int("LevelsCompleted"), 5);
}

TEST(LevelEnd, ProgressOnlyRises) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("LevelsCompleted", 4);
  {
    CityWorld city({0, 4}, store);
    // LevelCompletedCustom pays and unlocks within the call, without the staging that
    // LevelCompleted waits through, so no time needs to pass here.
    city.Main().LevelCompletedCustom();
  }
  EXPECT_EQ(store->GetInt("LevelsCompleted", 0), 5);
  {
    // Finishing level 2 would on its own unlock 3; the stored 5 must stand.
    CityWorld city({0, 2}, store);
    city.Main().LevelCompletedCustom();
  }
  EXPECT_EQ(store->GetInt("LevelsCompleted", 0), 5);
}

TEST(LevelEnd, SurvivalHighScore) {
  struct Case {
    int points;
    int storedAfter;
    bool image;
  };
  // Equalling the record of 3000 does not count as beating it: the record image appears for 3500
  // but not for 3000.
  for (Case c : {Case{2500, 3000, false}, Case{3000, 3000, false}, Case{3500, 3500, true}}) {
    SCOPED_TRACE(c.points);
    auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
    store->SetInt("HighScore", 3000);
    CityWorld city({1, 0}, store);
    city.Land();
    city.Main().pointsScored = c.points;
    city.Main().LevelFailed();
    city.Simulate(3.5);
    EXPECT_TRUE(city.Shown("FailedPanel"));
    EXPECT_EQ(city.Text("ScoreTextEnd"), "Score = " + std::to_string(c.points));
    EXPECT_EQ(city.Text("HighScoreText"), "High Score = " + std::to_string(c.storedAfter));
    EXPECT_EQ(city.Shown("HighScoreImage"), c.image);
  }
}

TEST(LevelEnd, FirstThirdAndFifthPauseShowAnInterstitial) {
  CityWorld city({0, 0});
  city.Land();
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    // The ad count runs on through the whole test, so the difference tells what this one pause
    // added.
    const int before = city.menu.InterstitialsShown();
    city.menu.Click("PauseButton");
    EXPECT_EQ(engine::Time::TimeScale(), 0.00001f);
    EXPECT_FALSE(city.Shown("All Audio Sources"));
    city.menu.Click("ResumeButton");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(city.Shown("All Audio Sources"));
    shown.push_back(city.menu.InterstitialsShown() - before);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0, 1}));
}

TEST(LevelEnd, NextFromTheFailurePanelOfLevelThreeLoadsLevelFour) {
  CityWorld city({0, 3});
  city.Land();
  city.Main().LevelFailed();
  city.Simulate(3.5);
  ASSERT_TRUE(city.Shown("FailedPanel"));
  city.menu.Click("FailedNextButton");
  city.Frames(2);
  // Levels count from zero, so index 3 leads to index 4, which the HUD shows as "5".
  EXPECT_EQ(MainMenuManager::LevelNum, 4);
  EXPECT_EQ(city.menu.ActiveScene(), 2);
  EXPECT_FALSE(city.Shown("FailedPanel"));
  EXPECT_EQ(city.Text("LevelNumberText"), "5");
  EXPECT_EQ(city.Int("LevelsCompleted"), 0) << "a skipped level is not unlocked";
}

TEST(LevelEnd, NextAfterTheLastLevelOpensTheModes) {
  CityWorld city({0, 9});
  city.Land();
  city.Main().LevelCompletedCustom();
  EXPECT_FALSE(city.Shown("CompletedNextButton"));
  // The button is hidden after level 9, so the operation is called directly to check where it
  // leads: scene 1, the menu, instead of a tenth level index.
  city.Main().Next();
  city.Frames(2);
  EXPECT_EQ(city.menu.ActiveScene(), 1);
}

TEST(LevelEnd, AFailureDuringTheVictoryWaitNeitherPaysTwiceNorShowsBothPanels) {
  // Both moments fall inside the 4 s of mode 0's victory staging, after the third kill has already
  // won the level.
  for (double failAt : {0.5, 2.0}) {
    SCOPED_TRACE(failAt);
    CityWorld city({0, 0});
    city.Land();
    const int cash = city.Int("CashEarned", 500);
    for (int i = 0; i < 3; ++i) city.Main().EnemyKilled(100);
    city.Simulate(failAt);
    city.Main().LevelFailed();
    city.Simulate(8.0);
    EXPECT_TRUE(city.Shown("CompletedPanel"));
    EXPECT_FALSE(city.Shown("FailedPanel"));
    // 300 is three kills at 100 coins; 1500 is the level's pay, the points scored, so a kill is
    // worth 500 points. A second payout would add another 1500.
    EXPECT_EQ(city.Int("CashEarned"), cash + 300 + 1500);
  }
}

TEST(LevelEnd, AKillAfterTheFailureActedNeverPaysTheLevelOrUnlocks) {
  CityWorld city({0, 0});
  city.Land();
  // Two kills leave level 0 one short of its target, so the kill after the failure is the one that
  // would have won it.
  city.Main().EnemyKilled(100);
  city.Main().EnemyKilled(100);
  city.Main().LevelFailed();
  city.Simulate(3.5);
  ASSERT_TRUE(city.Shown("FailedPanel"));
  const int cash = city.Int("CashEarned", 500);
  city.Main().EnemyKilled(100);
  engine::Time::SetTimeScale(1.0f);  // a skip button can let time run again behind the panel
  // Longer than the 4 s staging, so a victory wrongly started by that kill would have shown its
  // panel by now.
  city.Simulate(5.0);
  EXPECT_FALSE(city.Shown("CompletedPanel"));
  EXPECT_EQ(city.Int("CashEarned"), cash + 100) << "the kill's own coins only";
  EXPECT_EQ(city.Int("LevelsCompleted"), 0);
}

// The level ends the way its first end event says: a kill while the failure waits to show,
// early or late in the wait (a damage receiver dies seconds after its blow), wins nothing.
TEST(LevelEnd, AKillDuringTheFailureWaitDoesNotWinTheLevel) {
  for (double killAt : {0.2, 1.9}) {
    SCOPED_TRACE(killAt);
    CityWorld city({0, 0});
    city.Land();
    const int cash = city.Int("CashEarned", 500);
    city.Main().LevelFailed();
    city.Simulate(killAt);
    for (int i = 0; i < 3; ++i) city.Main().EnemyKilled(100);
    // Late enough for a victory staging begun by the kills to be visible.
    city.Simulate(1.5);
    EXPECT_FALSE(city.Shown("VictoryTemplate")) << "no victory staging";
    EXPECT_TRUE(city.Shown("HUD"));
    city.Simulate(6.0);
    EXPECT_TRUE(city.Shown("FailedPanel"));
    EXPECT_FALSE(city.Shown("CompletedPanel"));
    EXPECT_EQ(city.Int("LevelsCompleted"), 0);
    EXPECT_EQ(city.Int("CashEarned"), cash + 300) << "the kills' own coins only";
  }
}

// Survival has no levels to skip to; the career failure panel keeps its skip.
TEST(LevelEnd, TheSurvivalFailurePanelOffersNoSkip) {
  struct Case {
    int mode;
    bool skip;
  };
  // Both cases use level 3, so the difference in the skip button comes from the mode alone.
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.mode);
    CityWorld city({c.mode, 3});
    city.Land();
    city.Main().LevelFailed();
    city.Simulate(3.5);
    ASSERT_TRUE(city.Shown("FailedPanel"));
    EXPECT_EQ(city.Shown("FailedNextButton"), c.skip);
    EXPECT_TRUE(city.Shown("FailedRestartButton"));
    EXPECT_TRUE(city.Shown("FailedHomeButton"));
  }
}

TEST(LevelEnd, HomeAndRestartLeaveThePanels) {
  CityWorld city({0, 2});
  city.Land();
  city.menu.Click("PauseButton");
  city.menu.Click("PauseRestartButton");
  city.Frames(2);
  EXPECT_EQ(city.menu.ActiveScene(), 2);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(city.Main().pauseBtnAdCounter, 2) << "a restart starts the count again";
  // The restart loaded the scene anew, so the intro has to be passed again before pausing.
  city.Land();
  city.menu.Click("PauseButton");
  city.menu.Click("PauseHomeButton");
  city.Frames(2);
  EXPECT_EQ(city.menu.ActiveScene(), 1);
}

TEST(LevelEnd, MissionCycle) {
  CityWorld city({2, 0});
  city.Land();
  auto& main = city.Main();
  // Sets up by hand what an offered mission would hold: the form it asks for in state, its target
  // and its panel. currentState is the form in play, and accepting compares the two.
  main.state = game::playerstate::dragon;
  main.pointsToScoreMissionMode = 1000;
  main.missionAssignPanel->SetActive(true);
  main.TransformToDragon();
  city.FinishTransition();
  city.menu.Click("AcceptMissionButton");
  EXPECT_EQ(main.currentState, game::playerstate::dragon) << "already the dragon: no transformation";
  EXPECT_EQ(city.Text("ScoreText"), "0/1000");
  city.Simulate(0.5);
  EXPECT_FALSE(city.Shown("Missions"));
  const int cash = city.Int("CashEarned", 500);
  main.EnemyKilled(100);
  // At 500 points a kill, the second one reaches the target of 1000.
  main.EnemyKilled(100);
  const int ads = city.menu.InterstitialsShown();
  city.Simulate(3.5);
  EXPECT_TRUE(city.Shown("CompletePanelMissionMode"));
  EXPECT_EQ(city.Int("CashEarned"), cash + 200 + 1000);
  EXPECT_EQ(city.menu.InterstitialsShown(), ads + 1);
  city.menu.Click("NextMissionButton");
  EXPECT_EQ(city.Text("ScoreText"), "GetMission");
  // No mission has been accepted since the last one ended, so this kill must not complete
  // anything.
  main.EnemyKilled(100);
  city.Simulate(3.5);
  EXPECT_FALSE(city.Shown("CompletePanelMissionMode"));
}

}  // namespace

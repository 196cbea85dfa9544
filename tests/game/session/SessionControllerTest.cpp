#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/session/MainManager.h"
#include "tests/game/session/CityWorld.h"

using game::MainManager;
using game::playerstate;
using session_testing::CityWorld;

namespace {

TEST(SessionController, CareerLevelZeroCompletesOnTheThirdKillOnly) {
  CityWorld city({0, 0});
  city.Land();
  ASSERT_EQ(city.Main().careerModeLevels.at(0).enemiesToKill, 3);
  city.Main().EnemyKilled(100);
  city.Main().EnemyKilled(100);
  const std::size_t before = city.Main().RunningSequenceCount();
  city.Main().EnemyKilled(100);
  EXPECT_EQ(city.Main().RunningSequenceCount(), before + 1) << "the third kill starts the victory";
  city.Main().EnemyKilled(100);
  EXPECT_EQ(city.Main().RunningSequenceCount(), before + 1) << "a fourth kill starts nothing";
  city.Simulate(4.5);
  EXPECT_TRUE(city.Shown("CompletedPanel"));
  EXPECT_EQ(city.Int("LevelsCompleted"), 1);
}

TEST(SessionController, CareerLevelFiveCompletesByPointsOnly) {
  CityWorld city({0, 5});
  city.Land();
  const int target = city.Main().pointsToScore.at(5);
  while (city.Main().pointsScored + 500 < target) city.Main().EnemyKilled(100);
  city.Simulate(4.5);
  EXPECT_FALSE(city.Shown("CompletedPanel"));
  city.Main().EnemyKilled(100);
  EXPECT_EQ(city.Text("ScoreText"), std::to_string(city.Main().pointsScored) + " / " + std::to_string(target));
  city.Simulate(4.5);
  EXPECT_TRUE(city.Shown("CompletedPanel"));
}

TEST(SessionController, SurvivalCountsScoreAndNeverCompletes) {
  CityWorld city({1, 0});
  city.Land();
  EXPECT_EQ(city.Text("ModeNameText"), "Survival Mode");
  city.Main().EnemyKilled(100);
  EXPECT_EQ(city.Text("ScoreText"), "Score = 500");
  city.Main().EnemyKilled(100);
  EXPECT_EQ(city.Text("ScoreText"), "Score = 1000");
  for (int i = 0; i < 30; ++i) city.Main().EnemyKilled(100);
  city.Simulate(5.0);
  EXPECT_FALSE(city.Shown("CompletedPanel"));
}

TEST(SessionController, KillsPayCoinsAndOneDiamondEach) {
  CityWorld city({0, 4});
  city.Land();
  const int cash = city.Int("CashEarned", 500);
  const int diamonds = city.Int("DiamondsEarned");
  city.Main().EnemyKilled(200);
  EXPECT_EQ(city.Int("CashEarned"), cash + 200);
  EXPECT_EQ(city.Int("DiamondsEarned"), diamonds + 1);
  city.Main().SquidDestroyed();
  EXPECT_EQ(city.Int("CashEarned"), cash + 300);
  EXPECT_EQ(city.Main().pointsScored, 700);
  EXPECT_EQ(city.Int("DiamondsEarned"), diamonds + 2);
  city.Main().DiamondsEarned(2);
  EXPECT_EQ(city.Int("DiamondsEarned"), diamonds + 4);
  EXPECT_EQ(city.Text("DiamondsText"), std::to_string(diamonds + 4));
}

TEST(SessionController, SkinThreeTurnsTheFlyingCarYellowAndDressesTheJet) {
  CityWorld city({0, 0, 0, 3});
  MainManager& main = city.Main();
  const engine::Vector4 yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
  EXPECT_EQ(main.flyingCarMat.at(0)->Color(), yellow);
  EXPECT_EQ(main.jetMesh->SharedMaterials(), main.jetMat4);
  EXPECT_EQ(main.robotMeshRenderer->SharedMaterials(), main.robotMatFour);
}

TEST(SessionController, LaserBeamHealthRunsOutIntoFailure) {
  CityWorld city({0, 0});
  city.Land();
  city.Main().ReducePlayerHealth(60.0f);
  city.Main().ReducePlayerHealth(40.0f);
  city.Simulate(3.5);
  EXPECT_TRUE(city.Shown("FailedPanel"));
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST(SessionController, ObjectiveShowsTheLevelAndClosesIntoTheRobotControls) {
  CityWorld city({0, 1});
  EXPECT_EQ(city.Text("LevelNumberText"), "2");
  city.Land();
  EXPECT_EQ(city.Text("ObjectiveText"), city.Main().careerModeLevels.at(1).objcetive);
  EXPECT_EQ(city.Text("ModeNameText"), "Robot Wars");
  city.Simulate(3.5);
  EXPECT_FALSE(city.Shown("ObjectivePanel"));
  EXPECT_TRUE(city.Shown("ScorePanel"));
  EXPECT_TRUE(city.Shown("RobotControls"));
  EXPECT_TRUE(city.Shown("ToTruckButton"));
}

// Closing the objective while still in the air must not hand out the robot's controls: no form
// is in play before the intro ends, and a transformation started then would be torn apart by
// the landing. The controls come when the panel's own timer runs out after the landing.
TEST(SessionController, ObjectiveClosedDuringTheIntroGivesTheControlsOnlyAfterTheLanding) {
  CityWorld city({0, 0});
  city.Frames(5);
  ASSERT_TRUE(city.Shown("ObjectiveOkButton"));
  city.menu.Click("ObjectiveOkButton");
  EXPECT_FALSE(city.Shown("ObjectivePanel"));
  EXPECT_FALSE(city.Shown("ToTruckButton")) << "still in the air";
  city.Land();
  EXPECT_FALSE(city.Shown("ToTruckButton"));
  city.Simulate(3.5);
  EXPECT_TRUE(city.Shown("ToTruckButton"));
  city.menu.Click("ToTruckButton");
  EXPECT_EQ(city.Main().currentState, game::playerstate::monsterTruck);
}

}  // namespace

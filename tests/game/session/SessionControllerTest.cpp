#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/session/MainManager.h"
#include "game/shell/DataHandler.h"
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
  EXPECT_EQ(city.Text("SecondaryObjectiveText"), "2 / 3 robots") << "kills decide this level, so \"To win\" counts them";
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
  EXPECT_EQ(city.Text("SecondaryObjectiveText"), city.Text("ScoreText")) << "points decide this one";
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
  CityWorld city({0, 3});  // a level without an intro cutscene, which hides the objective while it runs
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

namespace {

int DriveTime() { return game::SingeltonBase<game::DataHandler>::Instance()->inGameData.DriveMonsterTruck3min; }

// The achievement counts seconds in the monster truck; flying the dragon is not driving it.
TEST(SessionController, OnlyTheTruckCountsAsTruckDriveTime) {
  CityWorld city({0, 0});
  city.Land();
  const int before = DriveTime();
  city.Main().TransformToDragon();
  city.FinishTransition();
  city.Simulate(5.0);
  EXPECT_EQ(DriveTime(), before);
  city.Main().TransformToRobot();
  city.FinishTransition();
  city.Main().TransformToCar();
  city.FinishTransition();
  city.Simulate(5.0);
  EXPECT_GE(DriveTime(), before + 4);
  EXPECT_LE(DriveTime(), before + 5);
}

// A level table shorter than the levels the menu offers fails the one step that reads it; the
// steps around it still happen. Scene start: the objective picture.
TEST(SessionController, AShortLevelTableEndsOnlyTheStepThatReadsIt) {
  CityWorld city({0, 1});
  game::MainManager& main = city.Main();
  main.careerModeLevels.resize(1);
  main.levelNumberText->SetText("");
  main.playersControls.at(0)->SetActive(false);
  EXPECT_NO_THROW(main.OnSceneStart());
  EXPECT_EQ(city.Text("LevelNumberText"), "2") << "the steps after the picture ran";
  EXPECT_TRUE(city.Shown("PlayerControls0"));
  // The intro's end: the mode is set up and the objective panel's timer still runs.
  city.Land();
  EXPECT_EQ(city.Text("ModeNameText"), "Robot Wars");
  EXPECT_TRUE(city.Shown("Robot0"));
  city.Simulate(3.5);
  EXPECT_FALSE(city.Shown("ObjectivePanel"));
  EXPECT_TRUE(city.Shown("ToTruckButton"));
  // A kill: the count and the feedback happen though the kill target cannot be read.
  EXPECT_NO_THROW(main.EnemyKilled(100));
  EXPECT_EQ(main.totalRobotsKilled, 1);
  EXPECT_TRUE(city.Shown("EnemyKilledText"));
  EXPECT_FALSE(city.menu.ctx.Errors().empty()) << "the failed read is reported";
}

}  // namespace

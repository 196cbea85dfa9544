#include <gtest/gtest.h>

#include <string>

#include "content/CareerCutscenes.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/CutscenePlayer.h"
#include "game/session/MainManager.h"
#include "game/session/TimelineController.h"
#include "tests/game/session/CityWorld.h"

using session_testing::CityWorld;

namespace {

// The robot in play and the play HUD back: the player has control.
bool InPlay(CityWorld& city) {
  engine::SceneObject* robot = city.Main().CurrentRobot();
  return robot != nullptr && robot->IsActiveSelf() && city.Shown("PauseButton");
}

}  // namespace

// The first three career levels hold the player back while their cutscene runs, with the play
// HUD hidden and the cutscene's Skip button shown; its end (watched, the Skip button or the
// key) puts the robot down and hides the cutscene.
TEST(TimelineController, CareerIntroCutsceneEndsWatchedOrSkippedByButtonOrKey) {
  enum class End { watched, button, key };
  for (int level = 0; level < 3; ++level) {
    for (End end : {End::watched, End::button, End::key}) {
      SCOPED_TRACE("level " + std::to_string(level) + " end " + std::to_string(static_cast<int>(end)));
      CityWorld city({0, level});
      city.Simulate(2.0);  // past the intro's hold of 1 s
      EXPECT_FALSE(game::TimelineController::isTimelineCompleted);
      EXPECT_TRUE(city.Shown("IntroCutscene" + std::to_string(level)));
      for (int other = 0; other < 3; ++other) {
        if (other != level) {
          EXPECT_FALSE(city.Shown("IntroCutscene" + std::to_string(other)));
        }
      }
      EXPECT_TRUE(city.Shown("SkipButton"));
      EXPECT_EQ(city.Text("CutsceneTitle").rfind("Level " + std::to_string(level + 1) + ": ", 0), 0u)
          << city.Text("CutsceneTitle");
      EXPECT_FALSE(city.Text("CutsceneCaption").empty());
      EXPECT_FALSE(InPlay(city));
      switch (end) {
        case End::watched:
          city.Simulate(content::CareerCutscenes::kLength - 2.0 - 0.5);
          EXPECT_FALSE(InPlay(city)) << "not before its end";
          city.Simulate(1.0);
          break;
        case End::button:
          city.menu.Click("SkipButton");
          break;
        case End::key:
          city.PressKey("Escape");
          break;
      }
      EXPECT_TRUE(game::TimelineController::isTimelineCompleted);
      EXPECT_TRUE(InPlay(city));
      EXPECT_FALSE(city.Shown("IntroCutscene" + std::to_string(level)));
      EXPECT_FALSE(city.Shown("SkipButton"));
      EXPECT_TRUE(city.Shown("ObjectivePanel"));
      EXPECT_EQ(city.Text("ObjectiveText"), city.Main().careerModeLevels[static_cast<std::size_t>(level)].objcetive);
    }
  }
}

// Later career levels and the other modes have no cutscene: the intro's hold alone puts the
// robot down, and a stray Escape does nothing to them.
TEST(TimelineController, NoCutsceneOutsideTheFirstThreeCareerLevels) {
  struct Case {
    int mode, level;
  };
  for (Case c : {Case{0, 3}, Case{0, 9}, Case{1, 0}}) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.level));
    CityWorld city({c.mode, c.level});
    EXPECT_FALSE(city.Shown("SkipButton"));
    EXPECT_EQ(game::TimelineController::LevelCutscene(), nullptr);
    city.PressKey("Escape");
    city.Simulate(1.3);
    EXPECT_TRUE(InPlay(city));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(city.Shown("IntroCutscene" + std::to_string(i)));
  }
}

// Developer runs (--skip-cutscenes) go straight to play, through the cutscene's own end.
TEST(TimelineController, DeveloperRunsEndTheCutsceneAtOnce) {
  struct Switch {
    Switch() { game::TimelineController::skipCutscenes = true; }
    ~Switch() { game::TimelineController::skipCutscenes = false; }
  } skipping;
  CityWorld city({0, 0});
  city.Frames(5);
  EXPECT_TRUE(game::TimelineController::isTimelineCompleted);
  EXPECT_TRUE(InPlay(city));
  EXPECT_FALSE(city.Shown("IntroCutscene0"));
}

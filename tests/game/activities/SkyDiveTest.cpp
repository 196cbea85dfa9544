#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/activities/ParachuteController.h"
#include "game/activities/SkyDiveManager.h"
#include "game/session/TimelineController.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/game/session/CityWorld.h"

using session_testing::CityWorld;

namespace {

// The city opens in the sky, as the game has it, for the tests of this file.
struct SkyOn {
  SkyOn() { game::SkyDiveManager::skyDive = true; }
  ~SkyOn() { game::SkyDiveManager::skyDive = false; }
};

struct SkyCity {
  SkyOn sky;
  CityWorld city;

  explicit SkyCity(CityWorld::Choice choice) : city(choice) {}

  game::SkyDiveManager& Sky() { return *game::SkyDiveManager::instance; }
  game::ParachuteController& Chute() { return *game::ParachuteController::instance; }
  engine::SceneObject& Robot() { return *city.Main().CurrentRobot(); }
  // Past a cutscene of the first career levels, when there is one.
  void SkipCutscene() {
    city.Simulate(0.5);
    if (game::TimelineController* t = game::TimelineController::instance.Get()) t->SkipCutscene();
    city.Frames(2);
  }
  // The canopy is drawn, and its first line down to the robot.
  bool CanopyDrawn() {
    game::ParachuteController& chute = Chute();
    return chute.skRend2.Get() != nullptr && chute.skRend2->IsEnabled();
  }
  bool LinesDrawn() {
    const engine::SceneObject* line = city.menu.Find("ParachuteLine0");
    const auto* renderer = line != nullptr ? line->GetComponent<engine::LineRenderer>() : nullptr;
    return renderer != nullptr && renderer->IsEnabled();
  }
  // Simulates in small steps until `done` holds or `seconds` have gone; says whether it held.
  bool SimulateUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += 0.1) {
      if (done()) return true;
      city.Simulate(0.1);
    }
    return done();
  }
};

// Career level 1 starts with the robot on board the chosen aircraft: the dive is the aircraft's
// (the chute cannot start a fall, nor open one, before it), its button comes up as the plane
// nears the start, and a second jump never puts the robot back up. The chute opens once; at the
// landing it is let go and the level starts 4 s later, once: the intro's end event coming after
// it sets nothing up again.
TEST(SkyDive, FromTheAircraftOnlyAndTheLandingStartsTheLevelOnce) {
  SkyCity w({0, 0});
  w.SkipCutscene();
  game::SkyDiveManager& sky = w.Sky();
  game::ParachuteController& chute = w.Chute();
  ASSERT_TRUE(w.city.Shown("AirplaneCanvas"));
  EXPECT_FALSE(w.Robot().IsActiveSelf()) << "the robot rides in the plane";
  EXPECT_FALSE(w.city.Shown("PauseButton")) << "the game canvas waits for the landing";

  chute.OnDiveBtnClick();
  chute.Open();
  EXPECT_FALSE(chute.Dived());
  EXPECT_FALSE(chute.opened) << "no chute opens in the plane";
  EXPECT_FALSE(w.city.Shown("DiveButton")) << "offered only as the plane nears the start";

  ASSERT_TRUE(w.SimulateUntil([&] { return w.city.Shown("DiveButton"); }, 6.0));
  w.city.menu.Click("DiveButton");
  ASSERT_TRUE(sky.HasJumped());
  ASSERT_TRUE(chute.Dived());
  EXPECT_TRUE(w.Robot().IsActiveInHierarchy());
  EXPECT_FALSE(w.city.Shown("DiveButton"));
  EXPECT_FALSE(sky.airplane[static_cast<std::size_t>(sky.airplaneRandomValue)]->IsActiveSelf());
  const float fallFrom = w.Robot().GetTransform().Position().y;
  EXPECT_GT(fallFrom, 100.0f);
  w.city.Simulate(1.0);
  const float fallen = w.Robot().GetTransform().Position().y;
  EXPECT_LT(fallen, fallFrom - 5.0f) << "free fall";
  sky.PerformPlaneJump();
  sky.OnDiveBtnClick();
  EXPECT_LE(w.Robot().GetTransform().Position().y, fallen + 0.01f) << "one jump a level";

  ASSERT_TRUE(w.SimulateUntil([&] { return w.city.Shown("OpenParachuteButton"); }, 4.0)) << "after the stunts";
  w.city.menu.Click("OpenParachuteButton");
  EXPECT_TRUE(chute.opened);
  EXPECT_FALSE(w.city.Shown("OpenParachuteButton"));
  ASSERT_TRUE(w.SimulateUntil([&] { return chute.dropped; }, 25.0)) << "landed under the canopy";
  EXPECT_TRUE(w.Robot().GetComponent<kits::ThirdPersonController>()->IsGrounded());
  EXPECT_FALSE(sky.introDone) << "the level waits 4 s after the landing";
  w.city.Simulate(3.5);
  EXPECT_FALSE(sky.introDone);
  ASSERT_TRUE(w.SimulateUntil([&] { return sky.introDone; }, 1.0));
  EXPECT_TRUE(w.city.Shown("PauseButton"));
  EXPECT_FALSE(w.city.Shown("AirplaneCanvas"));

  w.city.Main().currentState = game::playerstate::dragon;  // as if the player had flown off since
  sky.StopCityIntroCutscene();
  EXPECT_EQ(w.city.Main().currentState, game::playerstate::dragon) << "the session was set up a second time";
}

// The landing lets the chute go: off the robot, falling free with its lines gone, the street
// props out and the clouds gone; the chute object is put away when the level starts. A chute
// left packed opens by itself over the city, so the robot always lands under one.
TEST(SkyDive, TheLandingDropsTheChute) {
  SkyCity w({1, 0});  // survival: the robot jumps by itself over the start
  game::ParachuteController& chute = w.Chute();
  ASSERT_TRUE(w.SimulateUntil([&] { return chute.Dived(); }, 8.0));
  ASSERT_TRUE(w.SimulateUntil([&] { return chute.opened; }, 8.0)) << "the opener below the planes";
  EXPECT_EQ(chute.GetTransform().Parent(), &w.Robot().GetTransform()) << "worn while gliding";
  EXPECT_FALSE(w.city.Shown("StreetProps"));
  ASSERT_TRUE(w.SimulateUntil([&] { return w.CanopyDrawn() && w.LinesDrawn(); }, 3.0)) << "the canopy on its lines";

  ASSERT_TRUE(w.SimulateUntil([&] { return chute.dropped; }, 20.0));
  EXPECT_EQ(chute.GetTransform().Parent(), nullptr);
  ASSERT_NE(chute.rBody.Get(), nullptr);
  EXPECT_FALSE(chute.rBody->IsKinematic());
  EXPECT_TRUE(w.city.Shown("StreetProps"));
  EXPECT_FALSE(w.city.Shown("Clouds"));
  w.city.Frames(2);
  EXPECT_FALSE(w.LinesDrawn()) << "the robot has let go of the lines";
  EXPECT_EQ(w.Robot().GetComponent<kits::ThirdPersonController>()->maxFallSpeed, 0.0f) << "the walker's own fall";
  ASSERT_TRUE(w.SimulateUntil([&] { return w.Sky().introDone; }, 5.0));
  EXPECT_FALSE(chute.Owner().IsActiveSelf());
}

// How each kind of level opens: on board (the dive to come) or falling at once, and whether
// the plane lets the robot jump by itself over the start.
TEST(SkyDive, EachLevelOpensOnBoardOrFalling) {
  struct Case {
    const char* what;
    CityWorld::Choice choice;
    bool onBoard;
    bool jumpsByItself;
  };
  const Case cases[] = {
      {"career level 3 (cutscene, straight into the fall)", {0, 2}, false, false},
      {"career level 4 (on board)", {0, 3}, true, true},
      {"career level 5 (straight into the fall)", {0, 4}, false, false},
      {"gun war (on board, the dive button only)", {3, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkyCity w(c.choice);
    w.SkipCutscene();
    game::SkyDiveManager& sky = w.Sky();
    EXPECT_EQ(sky.HasJumped(), !c.onBoard);
    EXPECT_EQ(w.Chute().Dived(), !c.onBoard);
    if (!c.onBoard) {
      EXPECT_GT(w.Robot().GetTransform().Position().y, 100.0f) << "in the sky over the city";
      continue;
    }
    EXPECT_FALSE(w.Robot().IsActiveSelf());
    w.city.Simulate(5.0);  // past the start
    EXPECT_EQ(sky.HasJumped(), c.jumpsByItself);
    EXPECT_NE(w.city.Shown("DiveButton"), c.jumpsByItself) << "the dive is offered while on board";
  }
}

}  // namespace

namespace {

// Whichever airplane a level draws, the robot rides the one plane aloft, and once it has
// jumped no plane is left to take the view from it.
TEST(SkyDive, OnePlaneAloftAndNoneAfterTheJump) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    SkyCity w({1, 0});
    game::SkyDiveManager& sky = w.Sky();
    auto aloft = [&] {
      int n = 0;
      for (const auto& plane : sky.airplane) n += plane->IsActiveSelf() ? 1 : 0;
      return n;
    };
    EXPECT_EQ(aloft(), 1);
    ASSERT_TRUE(w.SimulateUntil([&] { return sky.HasJumped(); }, 8.0));
    EXPECT_EQ(aloft(), 0);
  }
}

}  // namespace

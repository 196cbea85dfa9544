/*
 * Checks the mission markers in the city by moving the robot onto and off them. Entering a marker
 * opens the offer panel and sets the wanted form and score; leaving, declining or accepting closes
 * it. The tests drive the real menu buttons and let simulated time pass, since contact with a
 * marker, its rest after a decline and the change of form all take time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/missions/MissionAssign.h"
#include "game/session/MainManager.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using session_testing::CityWorld;

namespace {

constexpr int kSurvival = 1;  // no intro cutscene and no mission rule: the offer alone

// The landed city with the robot standing clear of every marker.
struct Offers : CityWorld {
  // The city must have landed before the robot can be placed; the move then puts it at a spot the
  // tests use as neutral ground.
  Offers() : CityWorld({kSurvival, 0}) {
    Land();
    MoveRobot({0.0f, 0.0f, -8.0f});
  }
  SceneObject& Spot(int n) { return *engine::FindObject("MissionSpot" + std::to_string(n)); }
  bool SpotOn(int n) { return Spot(n).GetComponent<engine::BoxCollider>()->IsEnabled(); }
  void MoveRobot(const Vector3& at) {
    Main().CurrentRobot()->GetTransform().SetPosition(at);
    // Setting the position alone triggers nothing; the simulated time lets the physics notice the
    // marker being entered or left.
    Simulate(0.2);
  }
  void StepIn(int n) { MoveRobot(Spot(n).GetTransform().Position() + Vector3(0.5f, 0.0f, 0.0f)); }
};

TEST(MissionOffers, EnteringAMarkerOffersItsMissionAndLeavingWithdrawsIt) {
  struct Case {
    int spot;
    game::playerstate wanted;
    int score;
    const char* text;
  };
  const Case cases[] = {
      {0, game::playerstate::robot, 2000, "Robot mission: score 2000 points on foot."},
      {1, game::playerstate::monsterTruck, 3000, "Truck mission: score 3000 points in the monster truck."},
      {2, game::playerstate::dragon, 2500, "Dragon mission: score 2500 points as the dragon."},
  };
  Offers city;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    // Resets the wanted form, so a value left by the previous marker cannot pass for this one's.
    city.Main().state = game::playerstate::car;  // none of the three
    city.StepIn(c.spot);
    EXPECT_TRUE(city.Shown("MissionAssignPanel"));
    EXPECT_EQ(city.Text("MissionText"), c.text);
    EXPECT_EQ(city.Main().state, c.wanted);
    EXPECT_EQ(city.Main().pointsToScoreMissionMode, c.score);
    city.MoveRobot({0.0f, 0.0f, -8.0f});
    EXPECT_FALSE(city.Shown("MissionAssignPanel")) << "walked off";
  }
}

TEST(MissionOffers, ADeclinedMarkerRestsFiveSecondsThenOffersAgain) {
  Offers city;
  city.StepIn(0);
  ASSERT_TRUE(city.Shown("MissionAssignPanel"));
  city.menu.Click("DenyMissionButton");
  EXPECT_FALSE(city.Shown("MissionAssignPanel"));
  EXPECT_FALSE(city.SpotOn(0)) << "standing in it does not bring the offer straight back";
  EXPECT_TRUE(city.SpotOn(1)) << "the others stay on";
  city.Simulate(4.7);
  EXPECT_FALSE(city.SpotOn(0));
  EXPECT_FALSE(city.Shown("MissionAssignPanel"));
  // 4.7 + 0.4 = 5.1 s since the decline, just past the rest.
  city.Simulate(0.4);
  EXPECT_TRUE(city.SpotOn(0)) << "5 s after the decline";
  city.Simulate(0.1);
  EXPECT_TRUE(city.Shown("MissionAssignPanel")) << "still standing in it: offered again";
}

TEST(MissionOffers, AcceptingTheTruckMissionTransformsAndPutsTheMarkersAway) {
  Offers city;
  city.StepIn(1);
  city.menu.Click("AcceptMissionButton");
  EXPECT_FALSE(city.Shown("MissionAssignPanel"));
  EXPECT_TRUE(city.Shown("MissionAcceptedText"));
  EXPECT_EQ(city.Text("ScoreText"), "0/3000");
  // Accepting only begins the change: currentState is the form the player really has, so it is
  // checked after the transition.
  city.FinishTransition();
  EXPECT_EQ(city.Main().currentState, game::playerstate::monsterTruck);
  EXPECT_FALSE(city.Shown("Missions"));
  EXPECT_FALSE(city.Shown("MissionAssignPanel")) << "the truck arriving on the marker is not offered it again";
  city.Simulate(2.0);
  EXPECT_FALSE(city.Shown("MissionAcceptedText")) << "the confirmation goes after 2 s";
}

}  // namespace

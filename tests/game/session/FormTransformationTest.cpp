#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/combat/DestroySceneObject.h"
#include "game/session/MainManager.h"
#include "kits/car_physics/CarController.h"
#include "tests/game/session/CityWorld.h"

using game::playerstate;
using session_testing::CityWorld;

namespace {

TEST(FormTransformation, EveryFormIsReachedThroughItsTransitionAndLeftBackToTheRobot) {
  CityWorld city({0, 0, 0, 0});
  city.Land();
  struct Case {
    const char* button;
    const char* transition;  // nullptr: no transition object
    const char* form;
    const char* back;
    playerstate state;
  };
  const Case cases[] = {
      {"ToTruckButton", "RobotToMonsterTruck", "MonsterTruck0", "CarToRobotButton", playerstate::monsterTruck},
      {"ToCarButton", "RobotToCar0", "Car0", "CarToRobotButton", playerstate::car},
      {"ToDragonButton", "RobotToJet", "Dragon", "DragonToRobotButton", playerstate::dragon},
      {"ToOctopusButton", "RobotToOctopus", "Octopus", "OctopusToRobotButton", playerstate::octopus},
      {"ToDinoButton", nullptr, "Dino", "DinoToRobotButton", playerstate::Dino},
  };
  city.Simulate(3.5);  // the objective closes and the robot controls come up
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    city.menu.Click(c.button);
    EXPECT_EQ(city.Main().currentState, c.state);
    EXPECT_FALSE(city.Shown("Robot0"));
    if (c.transition != nullptr) {
      EXPECT_TRUE(city.Shown(c.transition));
      EXPECT_FALSE(city.Shown(c.form));
      city.FinishTransition();
      EXPECT_FALSE(city.Shown(c.transition));
    }
    EXPECT_TRUE(city.Shown(c.form));
    city.menu.ctx.StepFrames(1);
    // Truck and car share their canvas; only the car unfolds into the flying car.
    if (c.state == playerstate::monsterTruck || c.state == playerstate::car) {
      EXPECT_EQ(city.Shown("FlyButton"), c.state == playerstate::car);
    }
    city.menu.Click(c.back);
    EXPECT_EQ(city.Main().currentState, playerstate::robot);
    city.FinishTransition();
    EXPECT_TRUE(city.Shown("Robot0"));
    EXPECT_FALSE(city.Shown(c.form));
    EXPECT_TRUE(city.Shown("ToTruckButton")) << "the robot controls are back";
  }
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

TEST(FormTransformation, ModelOneBecomesTheCarInTheSameFrame) {
  {
    CityWorld one({0, 0, 1, 0});
    one.Land();
    one.Main().TransformToCarTwo();
    EXPECT_TRUE(one.Shown("Car1"));
    EXPECT_FALSE(one.Shown("RobotToCar1"));
  }
  CityWorld zero({0, 0, 0, 0});
  zero.Land();
  zero.Main().TransformToCarTwo();
  EXPECT_FALSE(zero.Shown("Car0"));
  EXPECT_TRUE(zero.Shown("RobotToCar0"));
}

TEST(FormTransformation, ThreeDragonFlightsTurnTheDragonCameraBy600Degrees) {
  CityWorld city({0, 0});
  city.Land();
  for (int i = 0; i < 3; ++i) {
    city.Main().TransformToDragon();
    city.FinishTransition();
    city.Main().TransformToRobot();
    city.FinishTransition();
  }
  // 600 degrees is one and two-thirds turns.
  EXPECT_NEAR(city.Main().dragonCamera->GetTransform().EulerAngles().y, 240.0f, 0.05f);
  EXPECT_EQ(city.Int("Pointer"), 1);
}

TEST(FormTransformation, TurningIntoTheDragonClearsTheTraffic) {
  CityWorld city({0, 0});
  city.Land();
  city.Simulate(3.5);  // the objective closes: the city fills
  city.Simulate(6.0);
  ASSERT_FALSE(engine::FindObjectsOfType<game::DestroySceneObject>().empty());
  city.Main().TransformToDragon();
  city.Frames(1);
  EXPECT_TRUE(engine::FindObjectsOfType<game::DestroySceneObject>().empty());
}

TEST(FormTransformation, KeyTTogglesTruckAndRobotAndKeyYOnlyActsFromItsForms) {
  CityWorld city({0, 0});
  city.Land();
  city.PressKey("T");
  EXPECT_EQ(city.Main().currentState, playerstate::monsterTruck);
  city.FinishTransition();
  EXPECT_TRUE(city.Shown("MonsterTruck0"));
  city.PressKey("Y");  // from the truck the dragon key does nothing
  EXPECT_EQ(city.Main().currentState, playerstate::monsterTruck);
  city.PressKey("T");
  EXPECT_EQ(city.Main().currentState, playerstate::robot);
  city.FinishTransition();
  EXPECT_TRUE(city.Shown("Robot0"));
  city.PressKey("Y");
  EXPECT_EQ(city.Main().currentState, playerstate::dragon);
}

TEST(FormTransformation, TheFlyingCarStaysTheCarAndLandsWhereItFlew) {
  CityWorld city({0, 0, 1, 0});
  city.Land();
  city.Main().TransformToCarTwo();
  city.Main().TransformToFlyingCar();
  EXPECT_EQ(city.Main().currentState, playerstate::car);
  EXPECT_TRUE(city.Shown("FlyingCar"));
  EXPECT_FALSE(city.Shown("Car1"));
  const engine::Vector3 flewTo(30.0f, 12.0f, 5.0f);
  city.Main().flyingCar->GetTransform().SetPosition(flewTo);
  city.Main().TransformToNormalCar();
  city.Simulate(1.2);  // the folding animation ends with its event
  EXPECT_EQ(city.Main().currentState, playerstate::car);
  EXPECT_FALSE(city.Shown("FlyingCar"));
  EXPECT_TRUE(city.Shown("Car1"));
  EXPECT_TRUE(city.Shown("CarCanvas"));
  const engine::Vector3 at = city.Main().CarTwo.at(1)->GetTransform().Position();
  EXPECT_NEAR(at.x, flewTo.x, 1.0f);
  EXPECT_NEAR(at.z, flewTo.z, 1.0f);
}

TEST(FormTransformation, TheTruckDrivesAndTheHudShowsItsSpeed) {
  CityWorld city({0, 0});
  city.Land();
  city.Main().TransformToCar();
  city.FinishTransition();
  auto* truck = city.Main().Car.at(0)->GetComponent<kits::CarController>();
  const engine::Vector3 from = truck->GetTransform().Position();
  truck->SetInput(1.0f, 0.0f);
  city.Simulate(2.0);
  EXPECT_GT(glm::length(truck->GetTransform().Position() - from), 10.0f);
  const std::string shown = city.Text("VehicleSpeedText");
  EXPECT_EQ(shown.substr(shown.size() - 4), "km/h");
  EXPECT_GT(std::stoi(shown), 50);
}

}  // namespace

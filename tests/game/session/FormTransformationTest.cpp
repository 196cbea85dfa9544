#include <gtest/gtest.h>

#include "engine/render/Camera.h"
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
  city.FinishTransition();
  city.PressKey("Y");  // and back
  EXPECT_EQ(city.Main().currentState, playerstate::robot);
}

TEST(FormTransformation, TheFormKeysRestWhileThePauseOrAnEndPanelIsUp) {
  CityWorld city({0, 0});
  city.Land();
  city.Main().Pause();
  city.PressKey("T");
  city.PressKey("Y");
  EXPECT_EQ(city.Main().currentState, playerstate::robot);
  city.Main().Resume();
  city.Main().LevelFailedCustom();
  city.PressKey("Y");
  EXPECT_EQ(city.Main().currentState, playerstate::robot);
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
  // Rolling back, the speedometer shows how fast, not which way.
  truck->SetInput(-1.0f, 0.0f);
  city.Simulate(5.0);
  ASSERT_LT(truck->SpeedKmh(), -5.0f);
  const std::string back = city.Text("VehicleSpeedText");
  EXPECT_NE(back.front(), '-') << back;
  EXPECT_GT(std::stoi(back), 5);
}

// The keys stand for the form buttons, which no canvas shows during a transition: a press then
// does nothing. A transformation cut short by another (a mission taken mid-transition) ends in
// the later form alone, seen all along through a camera close by.
TEST(FormTransformation, ATransformationCutShortEndsInTheLaterFormAlone) {
  CityWorld city({0, 0});
  city.Land();
  city.PressKey("T");
  city.PressKey("T");
  city.PressKey("Y");
  EXPECT_EQ(city.Main().currentState, playerstate::monsterTruck);
  EXPECT_FALSE(city.Shown("MonsterTruckToRobot"));
  city.FinishTransition();
  EXPECT_TRUE(city.Shown("MonsterTruck0"));
  EXPECT_FALSE(city.Shown("Robot0"));
  city.PressKey("T");
  city.FinishTransition();
  ASSERT_TRUE(city.Shown("Robot0"));

  city.Main().TransformToCar();
  city.Frames(3);
  city.Main().TransformToRobot();
  city.Frames(2);
  EXPECT_NE(engine::Camera::Main()->Owner().Name(), "IntroCamera");
  city.FinishTransition();
  EXPECT_EQ(city.Main().currentState, playerstate::robot);
  EXPECT_TRUE(city.Shown("Robot0"));
  EXPECT_FALSE(city.Shown("MonsterTruck0"));
  EXPECT_FALSE(city.Shown("RobotToMonsterTruck"));
  EXPECT_FALSE(city.Shown("MonsterTruckToRobot"));
  EXPECT_FALSE(city.Shown("CarCanvas"));
  EXPECT_EQ(engine::Camera::Main()->Owner().Name(), "RobotCamera");
}

// Until the intro ends no form is in play: the keys and the operations the form buttons call
// do nothing, and the landing brings down the robot alone.
TEST(FormTransformation, NothingTransformsDuringTheIntro) {
  CityWorld city({0, 0});
  city.Frames(5);
  city.PressKey("T");
  city.PressKey("Y");
  game::MainManager& main = city.Main();
  for (void (game::MainManager::*op)() :
       {&game::MainManager::TransformToCar, &game::MainManager::TransformToDragon, &game::MainManager::TransformToCarTwo,
        &game::MainManager::TransformToOctopus, &game::MainManager::TransformToDino,
        &game::MainManager::TransformFunction, &game::MainManager::TransformToRobot}) {
    (main.*op)();
  }
  city.Frames(2);
  const char* forms[] = {"Robot0",   "MonsterTruck0", "Car0",      "Dragon",         "Octopus",      "Dino",
                         "FlyingCar", "RobotToMonsterTruck", "RobotToJet", "RobotToCar0", "RobotToOctopus"};
  for (const char* form : forms) EXPECT_FALSE(city.Shown(form)) << form;
  EXPECT_FALSE(city.Shown("BlackPanel"));
  city.Land();
  EXPECT_EQ(main.currentState, playerstate::robot);
  EXPECT_TRUE(city.Shown("Robot0"));
  for (const char* form : forms) {
    if (std::string(form) != "Robot0") {
      EXPECT_FALSE(city.Shown(form)) << form;
    }
  }
  city.PressKey("T");
  EXPECT_EQ(main.currentState, playerstate::monsterTruck) << "after the landing the keys work";
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

// The objective panel's timer hands out the robot's controls only to a robot in play: in the
// middle of a return to the robot they would start a second form over the transition.
TEST(FormTransformation, TheObjectiveTimerWaitsForAReturnToTheRobotToEnd) {
  CityWorld city({0, 0});
  city.Land();
  city.PressKey("T");
  city.FinishTransition();
  ASSERT_TRUE(city.Shown("MonsterTruck0"));
  ASSERT_TRUE(city.Shown("ObjectivePanel"));
  // Back to the robot just before the timer runs out, so that it fires during the transition.
  city.Simulate(0.9);
  city.menu.Click("CarToRobotButton");
  for (int i = 0; i < 120 && city.Shown("ObjectivePanel"); ++i) city.Frames(1);
  ASSERT_FALSE(city.Shown("ObjectivePanel")) << "the timer ran";
  ASSERT_TRUE(city.Shown("MonsterTruckToRobot")) << "while the transition plays";
  EXPECT_FALSE(city.Shown("ToTruckButton"));
  city.FinishTransition();
  EXPECT_TRUE(city.Shown("Robot0"));
  EXPECT_TRUE(city.Shown("ToTruckButton")) << "the robot's arrival brings its controls";
}

// A robot skin past the four truck skins has no truck: the truck is looked up before anything
// changes, so the robot stays in play with its camera and controls, and one line says why.
TEST(FormTransformation, ASkinWithoutATruckLeavesTheRobotAsItWas) {
  CityWorld city({0, 0, 0, 4});
  city.Land();
  city.Simulate(3.5);
  ASSERT_TRUE(city.Shown("ToTruckButton"));
  city.menu.Click("ToTruckButton");
  city.PressKey("T");
  city.menu.Click("TransformButton");
  city.Frames(2);
  EXPECT_EQ(city.Main().currentState, playerstate::robot);
  EXPECT_TRUE(city.Shown("Robot0"));
  EXPECT_TRUE(city.Shown("RobotCamera"));
  EXPECT_TRUE(city.Shown("ToTruckButton"));
  EXPECT_FALSE(city.Shown("RobotToMonsterTruck"));
  EXPECT_FALSE(city.Shown("FadePanel"));
  EXPECT_FALSE(city.Shown("BlackPanel"));
  const auto& errors = city.menu.ctx.Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("index 4 out of range"), std::string::npos) << errors.front();
  // The other forms still work.
  city.menu.Click("ToDragonButton");
  EXPECT_EQ(city.Main().currentState, playerstate::dragon);
}

// Each transformation plays in front of a camera close by, never the intro's view over the
// city: from the robot its own camera; back to the robot the chase camera of the vehicle it
// leaves, or the robot's own.
TEST(FormTransformation, EveryTransformationPlaysInFrontOfTheFormsCamera) {
  CityWorld city({0, 0});
  city.Land();
  city.Simulate(3.5);
  struct Case {
    const char* button;
    const char* transition;
    const char* back;
    const char* backTransition;
  };
  const Case cases[] = {
      {"ToTruckButton", "RobotToMonsterTruck", "CarToRobotButton", "MonsterTruckToRobot"},
      {"ToCarButton", "RobotToCar0", "CarToRobotButton", "CarToRobot0"},
      {"ToDragonButton", "RobotToJet", "DragonToRobotButton", "JetToRobot"},
      {"ToOctopusButton", "RobotToOctopus", "OctopusToRobotButton", "OctopusToRobot"},
  };
  auto expectInView = [&](const char* transition) {
    SCOPED_TRACE(transition);
    city.Frames(2);
    ASSERT_TRUE(city.Shown(transition));
    const engine::Camera* view = engine::Camera::Main();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->Owner().Name(), "IntroCamera");
    const engine::Vector3 at = city.menu.Find(transition)->GetTransform().Position() + engine::Vector3(0, 1.2f, 0);
    EXPECT_LT(glm::distance(view->GetTransform().Position(), at), 9.0f) << "close by";
    const engine::Vector3 p = view->WorldToViewportPoint(at);
    EXPECT_GT(p.z, 0.0f) << "ahead of the camera";
    EXPECT_TRUE(p.x > 0.1f && p.x < 0.9f && p.y > 0.1f && p.y < 0.9f) << p.x << ", " << p.y;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    city.menu.Click(c.button);
    expectInView(c.transition);
    city.FinishTransition();
    city.menu.Click(c.back);
    expectInView(c.backTransition);
    city.FinishTransition();
    EXPECT_TRUE(city.Shown("Robot0"));
  }
}

}  // namespace

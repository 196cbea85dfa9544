#include <gtest/gtest.h>

#include "game/session/MainManager.h"
#include "tests/game/session/CityWorld.h"

using game::playerstate;
using session_testing::CityWorld;

namespace {

// Forms without a transition (the second robot's car, the dino) turn both ways in one frame:
// the robot is back, in play, the moment the way back is asked for.
TEST(InstantForms, TheRobotComesBackAtOnceFromAFormWithoutATransition) {
  struct Case {
    int model;
    void (game::MainManager::*to)();
    const char* form;
  };
  const Case cases[] = {
      {1, &game::MainManager::TransformToCarTwo, "Car1"},
      {0, &game::MainManager::TransformToDino, "Dino"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    CityWorld city({0, 0, c.model, 0});
    city.Land();
    const std::string robot = "Robot" + std::to_string(c.model);
    (city.Main().*c.to)();
    EXPECT_TRUE(city.Shown(c.form));
    EXPECT_FALSE(city.Shown(robot));
    city.Main().TransformToRobot();
    EXPECT_EQ(city.Main().currentState, playerstate::robot);
    EXPECT_TRUE(city.Shown(robot));
    EXPECT_FALSE(city.Shown(c.form));
    city.PressKey("T");
    EXPECT_EQ(city.Main().currentState, playerstate::monsterTruck) << "the robot is in play again";
  }
}

}  // namespace

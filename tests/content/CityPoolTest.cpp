#include <gtest/gtest.h>

#include <string>

#include "content/CityPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/combat/PowersHandler.h"
#include "game/rideables/SwimController.h"
#include "game/session/MainManager.h"
#include "game/shell/SessionHandOver.h"
#include "kits/control/ControlState.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/content/MenuWorld.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

struct City {
  City() : menu(nullptr, 1, true) {
    game::SessionHandOver::Hand({1, 0, 0, 0}, menu.Store());
    menu.ctx.runtime().Scenes().Load(2);
    menu.ctx.StepFrames(2);
    menu.ctx.Simulate(1.3);
    if (menu.Shown("ObjectivePanel")) menu.Click("ObjectiveOkButton");
  }
  ~City() { game::PowersHandler::isUsingFlyingChair = false; }

  SceneObject& Robot() { return *game::MainManager::instance->CurrentRobot(); }
  kits::ThirdPersonController& Walker() { return *Robot().GetComponent<kits::ThirdPersonController>(); }
  Vector3 At() { return Robot().GetTransform().Position(); }
  // Walks the robot along x (east for +1) on the stick until `arrived` or `seconds` pass,
  // calling `look` every quarter second on the way.
  template <typename Arrived, typename Look>
  bool Walk(float east, double seconds, Arrived arrived, Look look) {
    kits::ControlState c;
    c.throttle = 1.0f;
    c.hasViewYaw = true;
    c.viewYaw = east > 0.0f ? 90.0f : 270.0f;
    Walker().Drive(c);
    for (double t = 0.0; t < seconds; t += 0.25) {
      menu.ctx.Simulate(0.25);
      look();
      if (arrived()) break;
    }
    Walker().Release();
    return arrived();
  }

  shell_testing::MenuWorld menu;
};

}  // namespace

// From the avenue's end the robot walks up the pool's ramp, over the deck and down the
// slipway into the water, where it swims with its head out; walked back, it climbs out the
// same way and is on its feet on the street again. On the deck it walks.
TEST(CityPool, TheRobotWalksIntoThePoolSwimsAndWalksOutAgain) {
  City city;
  auto& swim = *city.Robot().GetComponent<game::SwimController>();
  const float walkSpeed = city.Walker().walkSpeed;
  const Vector3 steps = engine::FindObject("PoolSteps")->GetTransform().Position();
  const float deepEnd = engine::FindObject("PoolDeepEnd")->GetTransform().Position().x;
  city.Robot().GetTransform().SetPosition(steps + Vector3(0.0f, 0.1f, 0.0f));
  city.menu.ctx.Simulate(0.5);
  ASSERT_FALSE(swim.IsSwimming()) << "on the street";

  bool onDeck = false, walkedTheDeck = true;
  const auto look = [&] {
    const Vector3 at = city.At();
    if (at.x > 13.3f && at.x < 14.7f) {
      onDeck = true;
      walkedTheDeck = walkedTheDeck && !swim.IsSwimming() && at.y > 1.8f;
    }
  };
  ASSERT_TRUE(city.Walk(1.0f, 20.0, [&] { return city.At().x > deepEnd; }, look)) << "reached the deep end";
  EXPECT_TRUE(onDeck && walkedTheDeck) << "over the deck on foot";
  city.menu.ctx.Simulate(1.5);
  ASSERT_TRUE(swim.IsSwimming()) << "in the water";
  EXPECT_NEAR(city.At().y, content::CityPool::kSurface - swim.floatDepth, 0.15f) << "afloat, head out";
  EXPECT_FLOAT_EQ(city.Walker().walkSpeed, swim.swimSpeed);

  ASSERT_TRUE(city.Walk(-1.0f, 30.0, [&] { return city.At().x < steps.x + 0.5f; }, [] {})) << "out again";
  city.menu.ctx.Simulate(0.5);
  EXPECT_FALSE(swim.IsSwimming());
  EXPECT_FLOAT_EQ(city.Walker().walkSpeed, walkSpeed);
  EXPECT_TRUE(city.Walker().IsGrounded());
  EXPECT_LT(city.At().y, 0.3f) << "on the street";
}

#include <gtest/gtest.h>

#include <cmath>

#include "content/CityBounds.h"
#include "engine/input/InputState.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/session/MainManager.h"
#include "kits/car_physics/CarController.h"
#include "kits/flight/FlightController.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/game/session/CityWorld.h"
#include "tests/support/HeldKeys.h"

using engine::Vector3;
using session_testing::CityWorld;

namespace {

// The city's edge: the quay's inner line is this far from the centre on every side.
const float kEdge = content::CityBounds::HalfSize({});

// One form shown in the landed city, the others hidden, standing or flying where put.
engine::SceneObject& ShowOnly(CityWorld& city, engine::SceneObject& form, const Vector3& at) {
  for (engine::SceneObject* r : {city.Main().Robot[0].Get(), city.Main().Robot[1].Get()}) r->SetActive(false);
  form.GetTransform().SetPositionAndRotation(at, engine::Quaternion(1, 0, 0, 0));
  form.SetActive(true);
  return form;
}

void HoldKeys(CityWorld& city, std::initializer_list<const char*> keys, double seconds) {
  testing_support::HoldKeys(keys, seconds, [&city] { city.Frames(1); });
}

TEST(WorldBounds, WalkingDrivingAndFlyingToTheEdgeAreStoppedThere) {
  for (const bool winter : {false, true}) {
    SCOPED_TRACE(winter ? "winter" : "city");
    {
      CityWorld city({winter ? 4 : 0, 0});
      city.Land();
      // Running north along the middle street, steered along a fixed north.
      engine::SceneObject& robot = *city.Main().CurrentRobot();
      auto* walker = robot.GetComponent<kits::ThirdPersonController>();
      walker->viewpoint = &engine::CreateObject("North");
      robot.GetTransform().SetPosition({0.0f, 0.0f, kEdge - 20.0f});
      walker->SetMoveOverride({0.0f, 1.0f}, true);
      city.Simulate(5.0);  // 40 m at a run
      EXPECT_LT(robot.GetTransform().Position().z, kEdge);
      EXPECT_NEAR(robot.GetTransform().Position().y, 0.0f, 0.1f) << "on the quay, not in the sea";
    }
    {
      CityWorld city({winter ? 4 : 0, 0});
      city.Land();
      engine::SceneObject& truck = ShowOnly(city, *city.Main().Car[0], {0.0f, 0.6f, kEdge - 40.0f});
      truck.GetComponent<kits::CarController>()->SetInput(1.0f, 0.0f);
      city.Simulate(6.0);
      EXPECT_LT(truck.GetTransform().Position().z, kEdge + 1.0f) << "over the low wall at most";
      EXPECT_GT(truck.GetTransform().Position().y, -1.0f);
    }
    {
      CityWorld city({winter ? 4 : 0, 0});
      city.Land();
      engine::SceneObject& dragon = ShowOnly(city, *city.Main().dragon, {0.0f, 30.0f, kEdge - 40.0f});
      HoldKeys(city, {"W"}, 4.0);  // 18 m/s: 70 m
      EXPECT_LT(dragon.GetTransform().Position().z, kEdge + 1.0f);
      // And up: the ceiling holds the dragon under it.
      dragon.GetTransform().SetPosition({0.0f, content::CityBounds::kFlightCeiling - 5.0f, 0.0f});
      HoldKeys(city, {"Space"}, 2.0);
      EXPECT_NEAR(dragon.GetTransform().Position().y, content::CityBounds::kFlightCeiling, 0.1f);
    }
  }
}

TEST(WorldBounds, AFormThatFallsBelowTheWorldIsPutBackOnTheNearestStreetAtRest) {
  CityWorld city({0, 0});
  city.Land();
  // The robot under the east side: the nearest street is the north-south one at x 120.
  engine::SceneObject& robot = *city.Main().CurrentRobot();
  robot.GetTransform().SetPosition({117.0f, content::CityBounds::kKillHeight - 5.0f, 63.0f});
  city.Frames(1);
  Vector3 at = robot.GetTransform().Position();
  EXPECT_NEAR(at.x, 120.0f, 0.01f);
  EXPECT_NEAR(at.z, 63.0f, 0.5f);
  EXPECT_GE(at.y, 0.0f);
  EXPECT_LT(at.y, 1.0f);
  city.Simulate(1.0);
  at = robot.GetTransform().Position();
  EXPECT_NEAR(at.y, 0.0f, 0.05f) << "stands on the street";
  EXPECT_NEAR(at.x, 120.0f, 0.05f) << "at rest: no fall carried over";
  EXPECT_TRUE(robot.GetComponent<kits::ThirdPersonController>()->IsGrounded());

  // A truck falling fast under the west side is back on the street at x -40, its speed gone.
  engine::SceneObject& truck = ShowOnly(city, *city.Main().Car[0], {-57.0f, -25.0f, -100.0f});
  auto* body = truck.GetComponent<engine::Rigidbody>();
  body->SetVelocity({5.0f, -40.0f, 0.0f});
  city.Frames(1);
  at = truck.GetTransform().Position();
  EXPECT_NEAR(at.x, -40.0f, 0.05f);
  EXPECT_NEAR(at.z, -100.0f, 0.05f);
  EXPECT_GT(at.y, -0.5f);
  EXPECT_LT(glm::length(body->Velocity()), 1.0f);
  city.Simulate(1.5);
  EXPECT_NEAR(truck.GetTransform().Position().x, -40.0f, 0.3f);
  EXPECT_GT(truck.GetTransform().Up().y, 0.95f) << "on its wheels";
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

}  // namespace

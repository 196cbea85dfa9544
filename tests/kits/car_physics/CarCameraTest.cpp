/*
 * Checks a chase camera's distance behind a parked car through three stages: unobstructed, with a
 * wall put in the way, and with the wall switched off. The stages share one scene and run in
 * order, since the easing back out starts from the pulled-in position the wall caused.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// A parked car at the origin facing +Z and its chase camera; then a wall right behind it,
// as when the player backs up against a building.
TEST(CarChaseCamera, AWallBehindTheCarPullsTheCameraInFrontOfItAndItEasesBackOut) {
  testing_support::TestContext ctx;
  kits::CarCamera* chase = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& floor = s.CreateObject("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    SceneObject& car = s.CreateObject("car");
    car.AddComponent<BoxCollider>().SetSize({1.8f, 1.0f, 3.8f});
    // Kinematic, so gravity and contacts leave the car at the origin and z can be compared
    // directly with -distance.
    car.AddComponent<Rigidbody>().SetKinematic(true);
    auto& controller = car.AddComponent<kits::CarController>();
    SceneObject& view = s.CreateObject("chase");
    view.AddComponent<Camera>();
    chase = &view.AddComponent<kits::CarCamera>();
    chase->SetPlayerCar(&controller);
  });
  ctx.StepFrames(2);
  EXPECT_NEAR(chase->GetTransform().Position().z, -chase->distance, 0.01f);

  SceneObject& wall = CreateObject("wall");
  wall.GetTransform().SetPosition({0, 3, -4});
  wall.AddComponent<BoxCollider>().SetSize({20, 6, 1});  // its near face at z -3.5
  ctx.StepFrames(1);
  EXPECT_GT(chase->GetTransform().Position().z, -3.5f);
  // Being in front of the wall is not enough: a dot product over 0.5 keeps the view within 60
  // degrees of +Z.
  EXPECT_GT(glm::dot(chase->GetTransform().Forward(), Vector3(0, 0, 1)), 0.5f) << "still looking at the car";

  wall.SetActive(false);
  ctx.StepFrames(1);
  // One frame after the wall goes, the camera must still be over 1 m short of its full distance.
  EXPECT_GT(chase->GetTransform().Position().z, -chase->distance + 1.0f) << "eases out, no jump";
  ctx.Simulate(1.5);
  EXPECT_NEAR(chase->GetTransform().Position().z, -chase->distance, 0.01f);
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace

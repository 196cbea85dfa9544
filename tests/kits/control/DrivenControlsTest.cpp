#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/car_physics/CarController.h"
#include "kits/control/ControlState.h"
#include "kits/flight/FlightController.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/kits/car_physics/TestCar.h"
#include "tests/support/HeldKeys.h"
#include "tests/support/TestContext.h"

using namespace engine;
using kits::ControlState;

namespace {

// What an AI does: it fills a control state and hands it to a controller, with no key, stick
// or touch involved. On a 600 m floor, far apart, all facing +Z: a 1200 kg car on four wheels
// at x -100, a flyer hovering 10 m up at x 0, and a walker at x 100 with its follow camera.
class Driven : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;  // 60 frames a second
  kits::CarController* car = nullptr;
  kits::FlightController* flyer = nullptr;
  kits::ThirdPersonController* walker = nullptr;
  kits::ThirdPersonCamera* camera = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& floor = s.CreateObject("floor");
      floor.GetTransform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().SetSize({600, 1, 600});
      SceneObject& c = s.CreateObject("car");
      c.GetTransform().SetPosition({-100, 0.7f, 0});
      kits_testing::BuildTestCar(s, c);
      car = &c.AddComponent<kits::CarController>();
      car->engineTorque = 1200.0f * 10.0f * 0.35f;  // 10 m/s^2
      car->brakeTorque = 1200.0f * 14.0f * 0.35f;
      SceneObject& f = s.CreateObject("flyer");
      f.GetTransform().SetPosition({0, 10, 0});
      flyer = &f.AddComponent<kits::FlightController>();
      SceneObject& w = s.CreateObject("walker");
      w.GetTransform().SetPosition({100, 0, 0});
      w.AddComponent<CharacterMover>().SetCenter({0, 1, 0});
      walker = &w.AddComponent<kits::ThirdPersonController>();
      SceneObject& view = s.CreateObject("view");
      view.AddComponent<Camera>();
      camera = &view.AddComponent<kits::ThirdPersonCamera>();
      camera->SetTarget(&w.GetTransform());
      walker->viewpoint = &view;
    });
    ctx.Simulate(1.0);  // the car settles on its springs, the walker on the floor
  }

  // Frames with the player's keys held (or none), whatever drives the controllers.
  void Play(double seconds, std::initializer_list<const char*> keys = {}) {
    testing_support::HoldKeys(keys, seconds, [this] { ctx.StepFrames(1); });
  }

  Vector3 CarAt() const { return car->GetTransform().Position(); }
  Vector3 FlyerAt() const { return flyer->GetTransform().Position(); }
  Vector3 WalkerAt() const { return walker->GetTransform().Position(); }
};

TEST_F(Driven, AnAiControlStateDrivesTheCarTheFlyerAndTheWalkerWithNoDevicePressed) {
  car->Drive({.throttle = 1.0f, .steer = 0.5f});
  flyer->Drive({.throttle = 1.0f, .climb = 0.5f});
  walker->Drive({.throttle = 1.0f, .run = true});
  Play(2.0);
  EXPECT_GT(CarAt().z, 10.0f) << "the car drives off";
  EXPECT_GT(CarAt().x, -99.0f) << "and turns right, toward +X";
  EXPECT_GT(FlyerAt().z, 1.5f * flyer->speed) << "the flyer flies forward";
  EXPECT_NEAR(FlyerAt().y, 10.0f + flyer->climbSpeed, 0.6f) << "climbing at half rate for two seconds";
  EXPECT_NEAR(WalkerAt().z, 2.0f * walker->runSpeed, 0.6f) << "the walker runs along its view";
  EXPECT_NEAR(WalkerAt().x, 100.0f, 0.1f);

  // The handbrake stops the car; cruising flies on at full speed with no throttle.
  car->Drive({.handbrake = true});
  flyer->Drive({.cruise = true});
  walker->Drive({});
  const float flyerZ = FlyerAt().z;
  Play(3.0);
  EXPECT_NEAR(car->ForwardSpeed(), 0.0f, 0.3f);
  EXPECT_NEAR(FlyerAt().z - flyerZ, 3.0f * flyer->speed, 0.5f);
}

TEST_F(Driven, ADrivenControllerIgnoresThePlayersKeysUntilReleased) {
  car->Drive({});
  flyer->Drive({});
  walker->Drive({});
  const Vector3 car0 = CarAt(), flyer0 = FlyerAt(), walker0 = WalkerAt();
  Play(1.0, {"W", "Space"});
  EXPECT_NEAR(glm::distance(CarAt(), car0), 0.0f, 0.1f);
  EXPECT_NEAR(glm::distance(FlyerAt(), flyer0), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(WalkerAt(), walker0), 0.0f, 0.05f);

  // Released, they follow the player again.
  car->Release();
  flyer->Release();
  walker->Release();
  EXPECT_FALSE(car->IsDriven() || flyer->IsDriven() || walker->IsDriven());
  Play(1.0, {"W"});
  EXPECT_GT(CarAt().z, car0.z + 1.0f);
  EXPECT_GT(FlyerAt().z, flyer0.z + 0.5f * flyer->speed);
  EXPECT_GT(WalkerAt().z, walker0.z + 0.5f * walker->walkSpeed);
}

TEST_F(Driven, AJumpPressHandedOverJumpsOnceAndAbsurdAxesAreTamed) {
  walker->Drive({.jumpPressed = true});
  float highest = 0.0f;
  int takeOffs = 0;
  bool grounded = walker->IsGrounded();
  for (int i = 0; i < 120; ++i) {  // two seconds: time for two jumps if the press repeated
    ctx.StepFrames(1);
    highest = std::max(highest, WalkerAt().y);
    if (grounded && !walker->IsGrounded()) ++takeOffs;
    grounded = walker->IsGrounded();
  }
  EXPECT_GT(highest, 1.0f) << "it jumped";
  EXPECT_EQ(takeOffs, 1);
  EXPECT_TRUE(walker->IsGrounded());

  // Axes out of range or not numbers, as a broken AI might write: no faster than full, no NaN.
  car->Drive({.throttle = NAN, .steer = INFINITY});
  flyer->Drive({.throttle = 50.0f, .climb = NAN});
  walker->Drive({.throttle = NAN, .steer = 1.0f});
  Play(1.0);
  EXPECT_TRUE(std::isfinite(CarAt().x) && std::isfinite(car->ForwardSpeed()));
  EXPECT_LT(FlyerAt().z, 1.05f * flyer->speed) << "no faster than full throttle";
  EXPECT_NEAR(FlyerAt().y, 10.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(WalkerAt().x) && std::isfinite(WalkerAt().z));
  EXPECT_NEAR(WalkerAt().z, 0.0f, 0.05f) << "a NaN axis walks nowhere";
}

TEST_F(Driven, TheFollowCameraTurnsOnAHandedOverLook) {
  const float yaw0 = camera->Yaw(), pitch0 = camera->Pitch();
  camera->Drive({.lookYaw = 30.0f, .lookPitch = 10.0f});
  Play(1.0 / 60.0);
  camera->Drive({});
  Play(1.0 / 60.0);
  EXPECT_NEAR(std::remainder(camera->Yaw() - yaw0 - 60.0f, 360.0f), 0.0f, 0.5f) << "two frames of 30 degrees";
  EXPECT_NEAR(camera->Pitch(), std::min(pitch0 + 20.0f, camera->maxPitch), 0.5f);
  camera->Drive({.lookYaw = NAN});
  Play(0.5);
  EXPECT_TRUE(std::isfinite(camera->Yaw()));
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/car_physics/CarSceneManager.h"
#include "tests/kits/car_physics/TestCar.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// A 1200 kg car on four sprung wheels (radius 0.35 m), facing +Z at the south end of a
// 500 m floor, with the scene's car manager and a chase camera.
class Car : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  kits::CarController* car = nullptr;
  kits::CarSceneManager* manager = nullptr;
  kits::CarCamera* chase = nullptr;
  Scene* scene = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      scene = &s;
      SceneObject& floor = s.CreateObject("floor");
      floor.GetTransform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().SetSize({500, 1, 500});
      SceneObject& o = s.CreateObject("car");
      o.GetTransform().SetPosition({0, 0.7f, -200});
      kits_testing::BuildTestCar(s, o);
      car = &o.AddComponent<kits::CarController>();
      car->topSpeed = 100.0f;
      car->engineTorque = 1200.0f * 10.0f * 0.35f;  // 10 m/s^2
      car->brakeTorque = 1200.0f * 14.0f * 0.35f;
      manager = &s.CreateObject("CarSceneManager").AddComponent<kits::CarSceneManager>();
      SceneObject& view = s.CreateObject("chase");
      view.AddComponent<Camera>();
      chase = &view.AddComponent<kits::CarCamera>();
      chase->SetPlayerCar(car);
    });
    ctx.Simulate(1.0);  // settles on its springs
  }

  float Up() const { return car->GetTransform().Up().y; }
  Vector3 At() const { return car->GetTransform().Position(); }
};

TEST_F(Car, RestsOnItsWheelsAndAcceleratesToItsTopSpeed) {
  EXPECT_TRUE(car->IsGrounded());
  EXPECT_NEAR(At().y, 0.5f, 0.1f) << "the springs half way in";
  EXPECT_NEAR(manager->ActivePlayerSpeedKmh(), 0.0f, 0.5f);
  car->SetInput(1.0f, 0.0f);
  ctx.Simulate(2.0);
  const float kmh = manager->ActivePlayerSpeedKmh();
  EXPECT_EQ(manager->ActivePlayerVehicle(), car);
  EXPECT_NEAR(kmh, car->Owner().GetComponent<Rigidbody>()->Velocity().z * 3.6f, 0.5f);
  EXPECT_GT(kmh, 55.0f);  // 10 m/s^2 for 2 s is 72 km/h, less what the suspension takes
  EXPECT_GT(At().z, -188.0f);
  ctx.Simulate(8.0);
  EXPECT_NEAR(manager->ActivePlayerSpeedKmh(), 100.0f, 3.0f);
  EXPECT_LT(manager->ActivePlayerSpeedKmh(), 100.5f);
  EXPECT_NEAR(car->GetTransform().Forward().x, 0.0f, 0.03f) << "drives straight";
  EXPECT_GT(Up(), 0.99f);
  EXPECT_TRUE(car->IsGrounded());
  // The chase camera sits behind and above, wider at speed.
  const Vector3 cam = chase->GetTransform().Position();
  EXPECT_LT(cam.z, At().z - 5.0f);
  EXPECT_GT(cam.y, At().y + 2.0f);
  EXPECT_GT(chase->Owner().GetComponent<Camera>()->fieldOfView, 70.0f);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(Car, BrakesToRestAndThenReverses) {
  struct Case {
    const char* name;
    float throttle;
    bool handbrake;
  };
  for (const Case& c : {Case{"handbrake", 0.0f, true}, Case{"throttle back", -1.0f, false}}) {
    SCOPED_TRACE(c.name);
    car->SetInput(1.0f, 0.0f);
    ctx.Simulate(3.0);
    ASSERT_GT(car->SpeedKmh(), 60.0f);
    car->SetInput(c.throttle, 0.0f, c.handbrake);
    // From about 100 km/h at 14 m/s^2 less the bumps: stopped within three seconds.
    for (int i = 0; i < 180 && car->ForwardSpeed() > 0.05f; ++i) ctx.StepFrames(1);
    EXPECT_LT(car->ForwardSpeed(), 0.05f);
    EXPECT_GT(Up(), 0.95f);
    ctx.Simulate(1.0);
    if (c.handbrake) {
      EXPECT_NEAR(car->SpeedKmh(), 0.0f, 0.2f) << "stays at rest: the brake does not rock it back and forth";
    } else {
      EXPECT_LT(car->SpeedKmh(), -5.0f) << "then reverses";
    }
    car->SetInput(0.0f, 0.0f, true);
    ctx.Simulate(2.0);
  }
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(Car, SteersRoundABendAndStaysUpright) {
  struct Case {
    const char* name;
    double runUp;  // seconds at full throttle before the turn
    float throttle;
  };
  // A gentle bend, and the full lock at close to top speed that a player on a keyboard gives.
  for (const Case& c : {Case{"half speed", 1.5, 0.6f}, Case{"full speed, full lock", 4.0, 1.0f}}) {
    SCOPED_TRACE(c.name);
    car->ClearInput();
    car->Owner().SetActive(false);
    car->GetTransform().SetPositionAndRotation({0.0f, 0.7f, -200.0f}, Quaternion(1, 0, 0, 0));
    car->Owner().SetActive(true);
    ctx.Simulate(1.0);
    car->SetInput(1.0f, 0.0f);
    ctx.Simulate(c.runUp);
    const Vector3 start = At();
    car->SetInput(c.throttle, 1.0f);
    float lowestUp = 1.0f;
    for (int i = 0; i < 180; ++i) {
      ctx.StepFrames(1);
      lowestUp = std::min(lowestUp, Up());
    }
    const Vector3 heading = car->GetTransform().Forward();
    EXPECT_GT(At().x, start.x + 5.0f) << "turned right";
    EXPECT_LT(heading.z, 0.7f);
    EXPECT_GT(lowestUp, 0.9f) << "leans a little, never rolls";
    EXPECT_TRUE(car->IsGrounded());
  }
}

// Ramps like the city's: the car flies off one turning, or with only one side of it on the
// ramp, and comes down on its wheels.
TEST_F(Car, JumpsARampAndLandsOnItsWheels) {
  struct Case {
    const char* name;
    float rampX;
    float steer;
  };
  float z = -150.0f;
  for (const Case& c : {Case{"turning off the middle", 0.0f, -1.0f}, Case{"one side on the ramp", 3.6f, 0.0f},
                        Case{"one side on, turning", -3.6f, 1.0f}}) {
    SCOPED_TRACE(c.name);
    SceneObject& ramp = scene->CreateObject("ramp");
    ramp.GetTransform().SetPosition({c.rampX, 0.9f, z});
    ramp.GetTransform().SetEulerAngles({-12.0f, 0.0f, 0.0f});
    ramp.AddComponent<BoxCollider>().SetSize({6.0f, 0.4f, 9.0f});
    car->ClearInput();
    car->Owner().SetActive(false);
    car->GetTransform().SetPositionAndRotation({0.0f, 0.7f, z - 60.0f}, Quaternion(1, 0, 0, 0));
    car->Owner().SetActive(true);
    ctx.Simulate(0.5);
    car->SetInput(1.0f, 0.0f);
    for (int i = 0; i < 600 && At().z < z - 6.0f; ++i) ctx.StepFrames(1);
    ASSERT_GT(car->SpeedKmh(), 80.0f) << "at speed on reaching the ramp";
    car->SetInput(1.0f, c.steer);
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
      ctx.StepFrames(1);
      highest = std::max(highest, At().y);
    }
    if (c.rampX == 0.0f) {
      EXPECT_GT(highest, 1.2f) << "took off";
    }
    car->SetInput(0.0f, 0.0f, true);
    ctx.Simulate(3.0);
    EXPECT_GT(Up(), 0.9f) << "back on its wheels";
    EXPECT_TRUE(car->IsGrounded());
    ramp.SetActive(false);
    z += 100.0f;
  }
}

// Coming down on one side (off a ramp's edge, say) kicks the body over unless the car keeps
// itself upright, as an arcade car does; tipped right over, it rights itself.
TEST_F(Car, LandsOnOneSideOrTippedOverAndEndsOnItsWheels) {
  for (float roll : {35.0f, -50.0f, 95.0f, 175.0f}) {
    SCOPED_TRACE(roll);
    car->ClearInput();
    car->Owner().SetActive(false);
    car->GetTransform().SetPositionAndRotation({0.0f, 2.5f, -200.0f},
                                               glm::angleAxis(glm::radians(roll), Vector3(0.0f, 0.0f, 1.0f)));
    car->Owner().SetActive(true);
    car->Owner().GetComponent<Rigidbody>()->SetVelocity({0.0f, -4.0f, 20.0f});
    ctx.Simulate(4.0);
    EXPECT_GT(Up(), 0.9f);
    EXPECT_TRUE(car->IsGrounded()) << "on its wheels, not on its belly";
  }
}

TEST_F(Car, TheSceneManagerCountsOnlyARunningPlayerCar) {
  car->SetInput(1.0f, 0.0f);
  ctx.Simulate(1.0);
  EXPECT_EQ(manager->ActivePlayerVehicle(), car);
  car->isPlayerVehicle = false;
  EXPECT_EQ(manager->ActivePlayerVehicle(), nullptr);
  EXPECT_EQ(manager->ActivePlayerSpeedKmh(), 0.0f);
  car->isPlayerVehicle = true;
  car->Owner().SetActive(false);
  EXPECT_EQ(manager->ActivePlayerVehicle(), nullptr);
  // Shown again, it starts at rest where it was put.
  car->GetTransform().SetPosition({20.0f, 0.6f, 0.0f});
  car->ClearInput();
  car->Owner().SetActive(true);
  ctx.StepFrames(1);
  EXPECT_EQ(manager->ActivePlayerVehicle(), car);
  EXPECT_NEAR(manager->ActivePlayerSpeedKmh(), 0.0f, 1.0f);
  EXPECT_EQ(kits::CarSceneManager::Instance(), manager);
}

}  // namespace

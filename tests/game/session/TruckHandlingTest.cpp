/*
 * Brings the truck and the car to 100 km/h on a flat slab, then holds full steering for 240 frames
 * while tracking how far the body leans. Each case builds its own landed city, so no motion
 * carries over. The form must end grounded and displaced towards the steered side.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/session/MainManager.h"
#include "kits/car_physics/CarController.h"
#include "tests/game/session/CityWorld.h"

using session_testing::CityWorld;

namespace {

// The city's own truck and car on an open test ground high above the streets, so nothing
// but their handling decides how a hard steer at speed ends.
TEST(TruckHandling, AHardSteerAtSpeedDoesNotRollTheTruckOrTheCar) {
  struct Case {
    bool truck;
    float steer;
  };
  for (const Case c : {Case{true, 1.0f}, Case{true, -1.0f}, Case{false, 1.0f}}) {
    SCOPED_TRACE(std::string(c.truck ? "truck" : "car") + (c.steer > 0.0f ? " right" : " left"));
    CityWorld city({0, 0});
    city.Land();
    engine::SceneObject& ground = engine::CreateObject("TestGround");
    ground.GetTransform().SetPosition({0.0f, 299.5f, 0.0f});
    // With a thickness of 1 centred at 299.5 the top lies at 300, just under the form's start at
    // 301.
    ground.AddComponent<engine::BoxCollider>().SetSize({1500.0f, 1.0f, 1500.0f});
    engine::SceneObject& form = c.truck ? *city.Main().Car.at(0) : *city.Main().CarTwo.at(0);
    form.GetTransform().SetPositionAndRotation({0.0f, 301.0f, -600.0f}, engine::Quaternion(1, 0, 0, 0));
    form.SetActive(true);
    auto* car = form.GetComponent<kits::CarController>();
    car->SetInput(1.0f, 0.0f);
    for (int i = 0; i < 900 && car->SpeedKmh() < 100.0f; ++i) city.Frames(1);
    ASSERT_GE(car->SpeedKmh(), 100.0f) << "reaches 100 km/h";
    const engine::Vector3 start = form.GetTransform().Position();
    car->SetInput(1.0f, c.steer);
    // Keeps the worst lean of the whole turn, so a roll that rights itself still fails; 0.85 is
    // about 32 degrees.
    float lowestUp = 1.0f;
    for (int i = 0; i < 240; ++i) {
      city.Frames(1);
      lowestUp = std::min(lowestUp, form.GetTransform().Up().y);
    }
    EXPECT_GT(lowestUp, 0.85f) << "leans, never rolls";
    EXPECT_TRUE(car->IsGrounded());
    // The steer sign makes both directions comparable: 8 to the left is -8 times -1, so 8.
    const float sideways = (form.GetTransform().Position().x - start.x) * c.steer;
    EXPECT_GT(sideways, 5.0f) << "and it does turn";
  }
}

}  // namespace

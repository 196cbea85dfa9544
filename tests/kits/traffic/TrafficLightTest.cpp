#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/TrafficCarBuilder.h"
#include "kits/traffic/TrafficLight.h"
#include "kits/traffic/TrafficManager.h"
#include "tests/kits/traffic/StraightRoad.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

constexpr float kGo = std::numeric_limits<float>::infinity();

TEST(TrafficLightStop, RedStopsBeforeTheLineAmberOnlyWhenThereIsRoomGreenNever) {
  testing_support::TestContext ctx;
  kits::TrafficLight* light = nullptr;
  ctx.LoadScene([&](Scene& s) {
    light = &s.CreateObject("light").AddComponent<kits::TrafficLight>();  // at the origin, line 5 m back
  });
  const Vector3 north(0, 0, 1);
  struct Case {
    float clock, z, speed, expected;
  };
  const Case cases[] = {
      {1.0f, -30.0f, 11.0f, kGo},     // green
      {20.0f, -30.0f, 11.0f, 25.0f},  // red: to the line
      {27.0f, -30.0f, 11.0f, 25.0f},  // red to the end of its cycle
      {20.0f, -3.0f, 0.0f, kGo},      // red, but over the line: clears the junction
      {11.0f, -40.0f, 11.0f, 35.0f},  // amber with room to stop
      {11.0f, -12.0f, 11.0f, kGo},    // amber too close at speed: goes through
  };
  for (const Case& c : cases) {
    light->SetClock(c.clock);
    EXPECT_EQ(light->StopAhead({2.2f, 0, c.z}, north, c.speed, 3.5f), c.expected) << "clock " << c.clock << " z " << c.z;
  }
}

// A flat floor, the traffic manager and a straight two-way road along +Z (nodes every 100 m
// from z = -200), with a light on the node at z = 0.
class TrafficLights : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  kits::TrafficManager* manager = nullptr;
  kits::TrafficLight* light = nullptr;
  SceneObject* focus = nullptr;
  std::vector<kits::Node*> road;
  kits::TrafficCarBuilder builder;
  Scene* scene = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      scene = &s;
      testing_support::StraightRoad::Floor(s, 0, 0, -4, 4);
      auto built = testing_support::StraightRoad::Build(s);
      manager = built.manager;
      focus = built.focus;
      road = built.road;
      light = &road[2]->Owner().AddComponent<kits::TrafficLight>();
    });
  }
  static float Front(const kits::AIVehicle& v) { return v.GetTransform().Position().z + v.length * 0.5f; }
};

TEST_F(TrafficLights, ACarStopsAtTheRedLineAndGoesOnGreenMovedOrDriven) {
  for (const bool driven : {false, true}) {
    SCOPED_TRACE(driven ? "driven near the player" : "moved far from the player");
    light->greenTime = 10.0f;
    light->amberTime = 3.0f;
    light->clearTime = 1.0f;
    light->SetClock(13.0f);  // red for 15 s
    SceneObject& o = builder.Build(*scene, nullptr, 0);
    kits::AIVehicle& car = *o.GetComponent<kits::AIVehicle>();
    car.Place(*road[1], *road[2], 0.4f);  // 60 m short of the light
    double t = 0.0;
    for (; t < 12.0; t += 1.0 / 60.0) {
      // The player beside the road, level with the car: near enough to make it a vehicle.
      focus->GetTransform().SetPosition(driven ? Vector3(9, 0, car.GetTransform().Position().z) : Vector3(500, 0, 0));
      ctx.StepFrames(1);
    }
    ASSERT_EQ(light->Current(), kits::TrafficLight::State::Red);
    EXPECT_EQ(car.IsDriven(), driven);
    EXPECT_NEAR(car.Speed(), 0.0f, 0.1f);
    EXPECT_LT(Front(car), -light->stopDistance) << "short of the line";
    EXPECT_GT(Front(car), -light->stopDistance - car.minGap - 1.5f) << "up at the line";
    // Green after 15 s: it drives through the junction.
    for (; t < 22.0; t += 1.0 / 60.0) {
      focus->GetTransform().SetPosition(driven ? Vector3(9, 0, car.GetTransform().Position().z) : Vector3(500, 0, 0));
      ctx.StepFrames(1);
    }
    EXPECT_GT(car.GetTransform().Position().z, 5.0f);
    EXPECT_GT(car.Speed(), 3.0f);
    Destroy(&o);
    ctx.StepFrames(1);
  }
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(TrafficLights, PairedLightsNeverShowGreenOrAmberTogether) {
  kits::TrafficLight& other = road[3]->Owner().AddComponent<kits::TrafficLight>();
  kits::TrafficLight::Pair(*light, other);
  int greenA = 0, greenB = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    ctx.StepFrames(1);
    const bool a = light->Current() != kits::TrafficLight::State::Red;
    const bool b = other.Current() != kits::TrafficLight::State::Red;
    ASSERT_FALSE(a && b) << "step " << i;
    greenA += light->Current() == kits::TrafficLight::State::Green;
    greenB += other.Current() == kits::TrafficLight::State::Green;
  }
  EXPECT_GT(greenA, 60 * 9);
  EXPECT_GT(greenB, 60 * 9);
}

}  // namespace

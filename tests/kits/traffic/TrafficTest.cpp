#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/car_physics/CarController.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/RoadGrid.h"
#include "kits/traffic/TrafficCarBuilder.h"
#include "kits/traffic/TrafficManager.h"
#include "kits/traffic/TrafficSpawner.h"
#include "tests/kits/traffic/StraightRoad.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// A flat floor with the traffic manager and a straight two-way road along +Z from z = -200 to
// z = 200 (nodes every 100 m), its lanes 2.2 m either side of x = 0, and a focus object far
// away to the east unless a test moves it.
class Traffic : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  kits::TrafficManager* manager = nullptr;
  SceneObject* focus = nullptr;
  std::vector<kits::Node*> road;
  kits::TrafficCarBuilder builder;
  Scene* scene = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      scene = &s;
      testing_support::StraightRoad::Floor(s, -1, 1, -4, 8);
      auto built = testing_support::StraightRoad::Build(s);
      manager = built.manager;
      focus = built.focus;
      road = built.road;
    });
  }

  kits::AIVehicle& Car(int from, int to, float along, float cruise = 11.0f) {
    SceneObject& o = builder.Build(*scene, nullptr, 0);
    auto& v = *o.GetComponent<kits::AIVehicle>();
    v.cruiseSpeed = cruise;
    v.Place(*road[static_cast<std::size_t>(from)], *road[static_cast<std::size_t>(to)], along);
    return v;
  }
  static Rigidbody& Body(kits::AIVehicle& v) { return *v.Owner().GetComponent<Rigidbody>(); }
  static Vector3 At(const kits::AIVehicle& v) { return v.GetTransform().Position(); }
};

TEST_F(Traffic, CarsKeepTheirLaneEachWayAndTheirDistanceToTheCarAhead) {
  // Northbound lane (x = +2.2): a slow leader and a fast car behind it. Southbound (x = -2.2):
  // one car, which must not take the northbound ones as being in its way.
  kits::AIVehicle& leader = Car(1, 2, 0.3f, 4.0f);
  kits::AIVehicle& follower = Car(1, 2, 0.05f);
  kits::AIVehicle& oncoming = Car(3, 2, 0.3f);
  ctx.Simulate(12.0);
  for (kits::AIVehicle* v : {&leader, &follower}) {
    EXPECT_NEAR(At(*v).x, 2.2f, 0.2f);
    EXPECT_NEAR(v->Heading().z, 1.0f, 0.01f);
  }
  EXPECT_NEAR(At(oncoming).x, -2.2f, 0.2f);
  EXPECT_NEAR(oncoming.Heading().z, -1.0f, 0.01f);
  EXPECT_GT(std::abs(oncoming.Speed()), 10.0f) << "the northbound cars were not in its way";
  // The follower caught up and now runs at the leader's pace, minGap + headway x speed behind.
  const float gap = At(leader).z - At(follower).z - follower.length;
  EXPECT_NEAR(follower.Speed(), 4.0f, 0.5f);
  EXPECT_GT(gap, follower.minGap);
  EXPECT_LT(gap, follower.minGap + follower.headway * 4.0f + 1.5f);
  // The leader stops dead (end of its road ahead of it is far): the follower stops behind it.
  leader.cruiseSpeed = 0.0f;
  ctx.Simulate(6.0);
  EXPECT_NEAR(follower.Speed(), 0.0f, 0.05f);
  const float standing = At(leader).z - At(follower).z - follower.length;
  EXPECT_GT(standing, follower.minGap * 0.5f);
  EXPECT_LT(standing, follower.minGap + 1.0f);
  EXPECT_TRUE(Body(follower).IsKinematic()) << "far from the focus: moved, not simulated";
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(Traffic, NearCarsAreVehiclesFarOnesAreMovedAndTheSwitchKeepsPlaceAndSpeed) {
  kits::AIVehicle& car = Car(0, 1, 0.1f);
  ctx.Simulate(6.0);  // up to cruising speed, moved
  ASSERT_TRUE(Body(car).IsKinematic());
  ASSERT_FALSE(car.IsDriven());
  EXPECT_FALSE(car.Owner().GetComponent<kits::CarController>()->IsEnabled());
  EXPECT_NEAR(car.Speed(), 11.0f, 0.1f);

  struct Switch {
    const char* name;
    float focusX;  // where the focus goes
    bool driven;   // what the car is after it
  };
  for (const Switch& s : {Switch{"near: a real vehicle", 10.0f, true}, Switch{"far again: moved", 500.0f, false}}) {
    SCOPED_TRACE(s.name);
    focus->GetTransform().SetPosition({s.focusX, 0, At(car).z});
    // Step by step until the switch, watching for a jump in place or speed.
    Vector3 before = At(car);
    float speedBefore = car.Speed();
    bool switched = false;
    for (int i = 0; i < 10 && !switched; ++i) {
      ctx.StepFrames(1);
      switched = car.IsDriven() == s.driven;
      const Vector3 after = At(car);
      EXPECT_LT(glm::length(after - before), speedBefore / 60.0f * 2.0f + 0.05f) << "no jump";
      EXPECT_NEAR(car.Speed(), speedBefore, 0.6f) << "no jolt";
      before = after;
      speedBefore = car.Speed();
    }
    ASSERT_TRUE(switched);
    EXPECT_EQ(Body(car).IsKinematic(), !s.driven);
    EXPECT_EQ(car.Owner().GetComponent<kits::CarController>()->IsEnabled(), s.driven);
    // Moved, it collides with nothing (shots still find it); driven, with everything again.
    EXPECT_EQ(car.Owner().Layer(), s.driven ? 0 : kits::AIVehicle::kMovedLayer);
    // A few seconds on: still on its lane, still at speed, the body upright on its wheels.
    for (int i = 0; i < 180; ++i) {
      ctx.StepFrames(1);
      if (s.driven) focus->GetTransform().SetPosition({s.focusX, 0, At(car).z});
      EXPECT_GT(car.Speed(), 9.5f);
    }
    EXPECT_NEAR(At(car).x, 2.2f, 0.35f);
    // On its springs, or held at the height it rests at on them.
    EXPECT_NEAR(At(car).y, kits::TrafficCarBuilder::kRideHeight, s.driven ? 0.05f : 0.02f);
    EXPECT_GT(car.GetTransform().Up().y, 0.99f);
    EXPECT_EQ(car.IsDriven(), s.driven);
  }
  EXPECT_EQ(manager->MovedCount(), 1u);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(Traffic, ADrivenCarStopsBehindAStandingOneWithoutTouchingIt) {
  kits::AIVehicle& standing = Car(1, 2, 0.5f, 0.0f);
  kits::AIVehicle& car = Car(1, 2, 0.05f, 0.0f);
  ctx.Simulate(1.0);  // both put down and moved, standing
  car.cruiseSpeed = 11.0f;
  focus->GetTransform().SetPosition({8, 0, -90});
  for (int i = 0; i < 60 * 12; ++i) {
    ctx.StepFrames(1);
    focus->GetTransform().SetPosition({8, 0, At(car).z});
  }
  ASSERT_TRUE(car.IsDriven());
  EXPECT_NEAR(car.Speed(), 0.0f, 0.1f);
  const float gap = At(standing).z - At(car).z - car.length;
  EXPECT_GT(gap, 0.8f);
  EXPECT_LT(gap, car.minGap + 1.5f);
  EXPECT_NEAR(At(standing).z, -50.0f, 0.1f) << "never pushed";
}

TEST_F(Traffic, CarsStopForThePlayerStandingInTheirLane) {
  kits::AIVehicle& car = Car(1, 2, 0.05f);
  focus->GetTransform().SetPosition({2.2f, 0, -50});
  ctx.Simulate(12.0);
  ASSERT_TRUE(car.IsDriven()) << "near the player: a real vehicle";
  EXPECT_NEAR(car.Speed(), 0.0f, 0.1f);
  const float gap = -50.0f - At(car).z - car.length * 0.5f - manager->focusRadius;
  EXPECT_GT(gap, 1.0f);
  EXPECT_LT(gap, car.minGap + 1.5f);
  EXPECT_FALSE(car.IsHeldMoved()) << "waiting for the player is not being stuck";
  // The player steps out of the lane: the car drives on.
  focus->GetTransform().SetPosition({8.0f, 0, -50});
  ctx.Simulate(3.0);
  EXPECT_GT(car.Speed(), 5.0f);
}

TEST_F(Traffic, ADrivenCarStuckOnSomethingItCannotSeeIsMovedThroughItAndDrivenAgainBeyond) {
  // A low wall across the northbound lane: no car, so nothing the driver looks for.
  SceneObject& wall = scene->CreateObject("wall");
  wall.GetTransform().SetPosition({2.2f, 0.5f, -80.0f});
  wall.AddComponent<BoxCollider>().SetSize({3, 1, 0.5f});
  kits::AIVehicle& car = Car(1, 2, 0.0f, 0.0f);
  ctx.Simulate(1.0);
  car.cruiseSpeed = 11.0f;
  bool held = false;
  for (int i = 0; i < 60 * 12; ++i) {
    focus->GetTransform().SetPosition({8, 0, At(car).z});
    ctx.StepFrames(1);
    held = held || car.IsHeldMoved();
  }
  EXPECT_TRUE(held) << "stuck at the wall, it was moved through it";
  EXPECT_GT(At(car).z, -60.0f) << "and drove on";
  EXPECT_TRUE(car.IsDriven()) << "a real vehicle again once clear of it";
  EXPECT_NEAR(At(car).x, 2.2f, 0.35f);
}

// The city's own shape on a small scale: a 3 x 3 grid of two-way streets.
TEST_F(Traffic, OnAGridCarsTurnAtJunctionsAndStayOnTheStreets) {
  SceneObject& grid = scene->CreateObject("grid");
  grid.GetTransform().SetPosition({0, 0, 400});
  const auto nodes = kits::RoadGrid::Lay(grid, {1, 40.0f, 2.2f, 0.0f});
  ASSERT_EQ(nodes.size(), 18u);
  EXPECT_EQ(nodes[4]->crossings.size(), 1u);
  EXPECT_TRUE(nodes[4]->IsJunction());
  auto& spawner = scene->CreateObject("spawner").AddComponent<kits::TrafficSpawner>();
  spawner.count = 8;
  spawner.manager = manager;
  // The straight road of the fixture is there too: only the grid's cars are watched.
  ctx.Simulate(0.5);
  ASSERT_EQ(spawner.Alive(), 8);
  auto onStreet = [](const Vector3& p) {
    // On a 12 m street of the grid (centre lines x or z - 400 at -40, 0, 40), body and all.
    auto near = [](float v) { return std::min({std::abs(v + 40.0f), std::abs(v), std::abs(v - 40.0f)}); };
    return std::min(near(p.x), near(p.z - 400.0f)) < 5.0f;
  };
  std::vector<kits::AIVehicle*> cars;
  for (kits::AIVehicle* v : engine::Registered<kits::AIVehicle>()) {
    if (v->GetTransform().Position().z > 300.0f) cars.push_back(v);
  }
  // A turn shows as the car's heading swapping axes (along X <-> along Z).
  auto alongX = [](const kits::AIVehicle* v) { return std::abs(v->Heading().x) > std::abs(v->Heading().z); };
  std::vector<bool> axis;
  for (kits::AIVehicle* v : cars) axis.push_back(alongX(v));
  std::vector<float> travelled(cars.size(), 0.0f);
  int turned = 0;
  for (int step = 0; step < 160; ++step) {
    std::vector<Vector3> before;
    for (kits::AIVehicle* v : cars) before.push_back(At(*v));
    ctx.Simulate(0.25);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      travelled[i] += glm::length(At(*cars[i]) - before[i]);
      EXPECT_TRUE(onStreet(At(*cars[i]))) << "car " << i << " at " << At(*cars[i]).x << ", " << At(*cars[i]).z;
      if (alongX(cars[i]) != axis[i]) ++turned;
      axis[i] = alongX(cars[i]);
    }
  }
  EXPECT_GT(turned, 8) << "cars take the crossing streets";
  // 40 s at up to 11 m/s: nobody is stuck waiting for ever (a jam at a junction).
  for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_GT(travelled[i], 150.0f) << "car " << i;
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CreateAI.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/TrafficLight.h"
#include "tests/game/session/CityWorld.h"

using engine::Vector3;

namespace {

kits::TrafficLight* LightAt(kits::Node* node) {
  return node != nullptr ? node->Owner().GetComponent<kits::TrafficLight>() : nullptr;
}

TEST(CitySpawner, ATrafficCarItPutsOnTheRoadsStopsAtARedLightAndGoesOnGreen) {
  session_testing::CityWorld city({1, 0});
  city.Land();
  const Vector3 robot = city.Main().CurrentRobot()->GetTransform().Position();
  // A node between two junctions with lights, far from the robot: whichever way the car is
  // put, a light is ahead and the player is not in its way.
  kits::Node* start = nullptr;
  for (kits::Node* n : engine::Registered<kits::Node>()) {
    if (LightAt(n) != nullptr || LightAt(n->nextNode.Get()) == nullptr || LightAt(n->previousNode.Get()) == nullptr) continue;
    if (glm::length(n->Position() - robot) < 80.0f) continue;
    start = n;
    break;
  }
  ASSERT_NE(start, nullptr) << "the city has lights at its junctions";
  for (kits::Node* n : {start->nextNode.Get(), start->previousNode.Get()}) {
    kits::TrafficLight& light = *LightAt(n);
    light.SetClock(light.greenTime + light.amberTime);  // red from now
  }
  const kits::TrafficLight& ahead = *LightAt(start->nextNode.Get());
  const float red = ahead.Cycle() - ahead.greenTime - ahead.amberTime;

  game::CreateAI& spawner = *city.Main().AiCreateScript;
  spawner.AICScript = game::AIContoller::manager;
  const int before = game::AIContoller::manager->currentVehicles;
  spawner.InstantiateVehicle(*start);
  ASSERT_EQ(game::AIContoller::manager->currentVehicles, before + 1);
  ASSERT_NE(spawner.AiVehicleCreated.Get(), nullptr);
  kits::AIVehicle& car = *spawner.AiVehicleCreated->GetComponent<kits::AIVehicle>();
  ASSERT_EQ(car.currentNode.Get(), start);
  kits::Node* to = car.nextNode.Get();
  ASSERT_TRUE(to == start->nextNode.Get() || to == start->previousNode.Get());
  auto toNode = [&] { return glm::dot(to->Position() - car.GetTransform().Position(), car.Heading()); };

  city.Simulate(red - 2.0f);
  EXPECT_LT(std::abs(car.Speed()), 0.3f) << "standing at the red light (its last creep up to the line)";
  EXPECT_GT(toNode() - car.length * 0.5f, LightAt(to)->stopDistance) << "short of the stop line";
  EXPECT_LT(toNode() - car.length * 0.5f, LightAt(to)->stopDistance + car.minGap + 1.5f) << "up at the line";
  city.Simulate(8.0);
  EXPECT_NE(car.currentNode.Get(), start) << "through the junction on green";
  EXPECT_GT(car.Speed(), 3.0f);
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

}  // namespace

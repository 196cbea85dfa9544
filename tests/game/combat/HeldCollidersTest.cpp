#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyRobot.h"
#include "game/combat/PowersHandler.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using game::PowersHandler;
using session_testing::CityWorld;

namespace {

// What a power lets go of lands on the city's ground slab (its top at y = 0) and tumbles
// there until it dies, instead of dropping through the street with its colliders still off.
struct Street : CityWorld {
  Street() : CityWorld({1, 0}) {
    Land();
    Simulate(3.5);
    robot = PowersHandler::instance();
    for (game::DamageManager* r : engine::FindObjectsOfType<game::DamageManager>()) {
      if (!r->isPlayer && glm::length(r->GetTransform().Position() - At()) < 40.0f) engine::Destroy(&r->Owner());
    }
    Frames(1);
  }
  Vector3 At() const { return robot->GetTransform().Position(); }
  Vector3 Facing() const { return robot->GetTransform().Forward(); }

  // A traffic car stand-in, its collider on a child part as the city's cars have it.
  SceneObject& Car(const Vector3& offset) {
    SceneObject& o = engine::CreateObject("TestCar");
    o.SetTag("Vehicle");
    o.GetTransform().SetPosition(At() + offset + Vector3(0.0f, 0.7f, 0.0f));
    SceneObject& shell = engine::CreateObject("Body", &o.GetTransform());
    shell.SetTag("Vehicle");
    shell.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
    // A part that is off on purpose stays off after the throw.
    SceneObject& spare = engine::CreateObject("Spare", &o.GetTransform());
    spare.AddComponent<engine::BoxCollider>().SetEnabled(false);
    auto& r = o.AddComponent<game::DamageManager>();
    r.isTrafficCar = true;
    r.destroyedCar = {"CarWreck"};
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetMass(1200.0f);
    return o;
  }

  PowersHandler* robot = nullptr;
};

struct Released {
  const char* power;
  const char* key;
  double letGo;  ///< seconds from the key to the fling
  bool enemy;    ///< a real enemy robot, else a car
};

void PrintTo(const Released& r, std::ostream* os) { *os << r.power; }

class LetGo : public ::testing::TestWithParam<Released> {};

TEST_P(LetGo, WhatAPowerFlingsLandsOnTheGroundSlabAndStaysAboveIt) {
  const Released& p = GetParam();
  Street city;
  ASSERT_NE(city.robot, nullptr);
  SceneObject* target = nullptr;
  if (p.enemy) {
    target = &engine::Spawn(engine::TemplateRef{game::EnemyRobot::kBrawler}, city.At() + city.Facing() * 4.0f,
                            engine::IdentityRotation());
  } else {
    target = &city.Car(city.Facing() * (std::string(p.key) == "4" ? 2.5f : 4.0f));
  }
  engine::Handle<SceneObject> handle = target;
  city.Frames(2);
  city.PressKey(p.key);
  city.Simulate(p.letGo + 0.1);
  ASSERT_TRUE(handle);
  ASSERT_EQ(target->GetTransform().Parent(), nullptr) << "let go";
  ASSERT_FALSE(target->GetComponent<engine::Rigidbody>()->IsKinematic()) << "a free body";
  // Until just before its death 4 s after the fling, it never sinks into the slab.
  float lowest = 1e9f;
  for (int i = 0; i < 36 && handle; ++i) {
    city.Simulate(0.1);
    if (handle) lowest = std::min(lowest, target->GetTransform().Position().y);
  }
  EXPECT_GT(lowest, -0.2f) << "it fell through the street";
  if (!p.enemy && handle) {
    EXPECT_FALSE(target->GetTransform().Find("Spare")->Owner().GetComponent<engine::Collider>()->IsEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Powers, LetGo,
                         ::testing::Values(Released{"Whirl", "2", 1.1, false}, Released{"WhirlEnemy", "2", 1.1, true},
                                           Released{"GrabHand", "4", 1.5, false},
                                           Released{"GrabBlast", "3", 1.0, true}),
                         [](const auto& info) { return std::string(info.param.power); });

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/combat/EnemyCar.h"
#include "game/combat/EnemyRobot.h"
#include "engine/ui/Slider.h"
#include "kits/third_person/CharacterHealth.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using game::EnemyCar;
using session_testing::CityWorld;

namespace {

// Survival, and a laser car put down `distance` metres from the robot, nose towards it.
struct LaserCarCity : CityWorld {
  explicit LaserCarCity(float distance) : CityWorld({1, 0}) {
    Land();
    SceneObject& robot = *Main().CurrentRobot();
    // Put down from its template, as a scene or spawner would.
    game::EnemyRobot::RegisterTemplates();
    const Vector3 at = robot.GetTransform().Position() + Vector3(0.0f, 1.5f, distance);
    SceneObject& o = engine::Spawn(engine::TemplateRef{game::EnemyRobot::kLaserCar}, at,
                                   engine::EulerToQuaternion({0.0f, 180.0f, 0.0f}));
    Frames(1);
    car = o.GetComponent<EnemyCar>();
  }
  EnemyCar* car = nullptr;
};

TEST(LaserCar, WithinReachItFiresAtOnceInBurstsAndTheBeamBurnsThePlayer) {
  LaserCarCity city(14.0f);
  city.Frames(2);
  EXPECT_TRUE(city.car->called);
  EXPECT_TRUE(city.car->canFire) << "the first burst comes with no delay";
  EXPECT_TRUE(city.car->laser->IsActiveInHierarchy());
  const float health = city.Main().carHealth;
  auto* life = city.Main().CurrentRobot()->GetComponent<kits::CharacterHealth>();
  ASSERT_NE(life, nullptr);
  city.Simulate(1.0);
  EXPECT_LT(city.Main().carHealth, health) << "the beam lay on the player's robot";
  // The HUD's one health bar shows the burn: it is the forms' shared life.
  EXPECT_LT(life->CurrentHealth(), 100.0f);
  ASSERT_TRUE(city.Main().PlayerHealthObj);
  EXPECT_FLOAT_EQ(city.Main().PlayerHealthObj->Value(), life->CurrentHealth());
  city.Simulate(1.2);  // past the burst's 2 s
  EXPECT_FALSE(city.car->canFire);
  EXPECT_FALSE(city.car->laser->IsActiveInHierarchy());
  city.Simulate(2.0);  // the next burst, 4 s after the first
  EXPECT_TRUE(city.car->canFire);
}

TEST(LaserCar, ItsKillIsReportedOnceAndTheCarFallsApart) {
  LaserCarCity city(14.0f);
  engine::Handle<SceneObject> car = &city.car->Owner();
  const int kills = city.Main().totalRobotsKilled;
  city.car->EnemyCarHealthHandler(60.0f);
  EXPECT_EQ(city.Main().totalRobotsKilled, kills);
  city.car->EnemyCarHealthHandler(60.0f);
  EXPECT_EQ(city.Main().totalRobotsKilled, kills + 1);
  EXPECT_TRUE(city.car->isDead);
  city.car->EnemyCarHealthHandler(10.0f);  // a dead car's bar falls further, nothing is reported
  EXPECT_FLOAT_EQ(city.car->currentHealth, -30.0f);
  EXPECT_EQ(city.Main().totalRobotsKilled, kills + 1);
  SceneObject* cabin = car->GetTransform().Find("Cabin") != nullptr ? &car->GetTransform().Find("Cabin")->Owner() : nullptr;
  ASSERT_NE(cabin, nullptr);
  EXPECT_FALSE(cabin->GetComponent<engine::Rigidbody>()->IsKinematic());
  city.Simulate(1.0);
  EXPECT_FALSE(city.car->canFire);
  EXPECT_FALSE(city.car->laser->IsActiveInHierarchy());
  city.Simulate(4.5);
  EXPECT_FALSE(car) << "removed 5 s after its death";
}

TEST(LaserCar, OutOfReachItHoldsFireAndReentryFiresAtOnce) {
  LaserCarCity city(60.0f);
  city.car->agent->SetEnabled(false);  // parked, so the distance is the test's
  city.Frames(3);
  EXPECT_FALSE(city.car->called);
  EXPECT_FALSE(city.car->canFire);
  SceneObject& robot = *city.Main().CurrentRobot();
  city.car->GetTransform().SetPosition(robot.GetTransform().Position() + Vector3(0.0f, 1.5f, 10.0f));
  city.Frames(2);
  EXPECT_TRUE(city.car->canFire);
  city.car->GetTransform().SetPosition(robot.GetTransform().Position() + Vector3(0.0f, 1.5f, 40.0f));
  city.Simulate(2.5);
  EXPECT_FALSE(city.car->called);
  EXPECT_FALSE(city.car->IsInvoking("StartFire"));
  city.car->GetTransform().SetPosition(robot.GetTransform().Position() + Vector3(0.0f, 1.5f, 10.0f));
  city.Frames(2);
  EXPECT_TRUE(city.car->canFire) << "back within reach: a burst at once, not at the old rhythm";
}

}  // namespace

namespace {

// The player sees one health bar: the HUD's, which the laser car's beam and every other hurt
// lower alike (no second slider beside it).
TEST(LaserCar, TheHudShowsOneHealthBar) {
  CityWorld city({1, 0});
  city.Land();
  int bars = 0;
  for (engine::Slider* s : engine::FindObjectsOfType<engine::Slider>()) {
    if (s->Owner().Name().find("Health") != std::string::npos && s->Owner().IsActiveInHierarchy()) ++bars;
  }
  EXPECT_EQ(bars, 1);
  ASSERT_TRUE(city.Main().PlayerHealthObj);
  EXPECT_EQ(city.Main().PlayerHealthObj->Owner().Name(), "HealthFill") << "the beam lowers the HUD's bar";
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/combat/EnemyCar.h"
#include "game/combat/EnemyRobot.h"
#include "game/combat/PlayerParticleCollision.h"
#include "game/combat/particleHandler.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using session_testing::CityWorld;

namespace {

struct Counted : engine::Component {
  int hits = 0;
  void OnParticleCollision(SceneObject&) override { ++hits; }
};

// The player's particle weapon, held by the robot, sprays a laser car in the real city: the
// runtime delivers each particle that reaches it, and each takes 10 of the car's health. The
// robot that holds the weapon is never hit by its own spray.
TEST(ParticleHits, ThePlayersParticleWeaponWearsALaserCarDownTenAHit) {
  CityWorld city({1, 0});
  city.Land();
  SceneObject& robot = *city.Main().CurrentRobot();
  game::EnemyRobot::RegisterTemplates();
  const Vector3 at = robot.GetTransform().Position() + Vector3(0.0f, 1.5f, 30.0f);
  SceneObject& o = engine::Spawn(engine::TemplateRef{game::EnemyRobot::kLaserCar}, at, engine::IdentityRotation());
  city.Frames(1);
  auto* car = o.GetComponent<game::EnemyCar>();
  ASSERT_NE(car, nullptr);
  car->SetEnabled(false);  // stands still and holds its fire: only the spray is watched
  auto* box = o.GetComponent<engine::BoxCollider>();
  const Vector3 aim = o.GetTransform().TransformPoint(box->Center());
  auto& reached = o.AddComponent<Counted>();

  SceneObject& weapon = engine::CreateObject("ParticleGun", &robot.GetTransform());
  weapon.GetTransform().SetPosition(robot.GetTransform().Position() + Vector3(0.0f, 1.2f, 0.0f));
  weapon.GetTransform().LookAt(aim);
  auto& spray = weapon.AddComponent<engine::ParticleSystem>();
  spray.coneAngle = 0.0f;
  spray.startSpeed = 40.0f;
  spray.startLifetime = 2.0f;
  spray.emissionRate = 10.0f;
  spray.collision = true;
  weapon.AddComponent<game::PlayerParticleCollision>();
  city.Simulate(1.5);
  ASSERT_GT(reached.hits, 5) << "the spray reached the car";
  EXPECT_FLOAT_EQ(car->currentHealth, 100.0f - 10.0f * static_cast<float>(reached.hits));
}

TEST(ParticleHits, AHiddenEffectShowsAgainAfterItsTime) {
  CityWorld city({1, 0});
  SceneObject& effect = engine::CreateObject("Burst");
  effect.AddComponent<game::particleHandler>().time = 0.5f;
  city.Frames(1);
  effect.SetActive(false);
  city.Simulate(0.4);
  EXPECT_FALSE(effect.IsActiveInHierarchy());
  city.Simulate(0.2);
  EXPECT_TRUE(effect.IsActiveInHierarchy());
}

}  // namespace

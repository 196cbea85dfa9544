/*
 * Checks how a projectile's damage reaches the DamageManagers at and around the object it strikes,
 * and how much each one loses. The damage is handed over either by calling Deliver on an object or
 * by firing a shot from a pool that uses the game's delivery. A receiver on the struck object
 * itself takes the hit three times.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/combat/DamageManager.h"
#include "game/combat/ProjectileHits.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/weapon_effects/ProjectilePool.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using game::DamageManager;
using session_testing::CityWorld;

namespace {

TEST(ProjectileHits, EachReceiverTakesTheHitAsOftenAsTheLookupsFindIt) {
  enum class Where { struck, parent, child };
  struct Case {
    Where where;
    // Starting from 100 hit points, 10.9 is cut to 10, so three hits leave 70 and one leaves 90.
    float hpAfter;
  };
  // 10.9 damage is 10: three times on the struck object itself, once above or below it.
  for (Case c : {Case{Where::struck, 70.0f}, Case{Where::parent, 90.0f}, Case{Where::child, 90.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.where));
    CityWorld city({1, 0});
    SceneObject& parent = engine::CreateObject("Parent");
    SceneObject& struck = engine::CreateObject("Struck", &parent.GetTransform());
    SceneObject& child = engine::CreateObject("Child", &struck.GetTransform());
    SceneObject& holder = c.where == Where::struck ? struck : c.where == Where::parent ? parent : child;
    DamageManager& receiver = holder.AddComponent<DamageManager>();
    city.Frames(1);
    game::ProjectileHits::Deliver(struck, 10.9f, {});
    EXPECT_FLOAT_EQ(receiver.HP, c.hpAfter);
  }
}

// The robot carries its own receiver, so 5 damage counts three times: 100 - 15 = 85. The octopus
// and the health text must show the same loss.
TEST(ProjectileHits, AShotPlayerFormSharesItsLoss) {
  CityWorld city({1, 0});
  city.Land();
  SceneObject& robot = *city.Main().CurrentRobot();
  game::ProjectileHits::Deliver(robot, 5.0f, {});
  EXPECT_FLOAT_EQ(robot.GetComponent<DamageManager>()->HP, 85.0f);
  EXPECT_FLOAT_EQ(city.Main().octopus->GetComponent<kits::CharacterHealth>()->CurrentHealth(), 85.0f);
  EXPECT_EQ(city.Text("HealthText"), "85/100");
}

TEST(ProjectileHits, AKitShotReachesTheReceiverItStrikes) {
  CityWorld city({1, 0});
  SceneObject& enemy = engine::CreateObject("Enemy");
  enemy.GetTransform().SetPosition({20.0f, 1.0f, 2.0f});
  enemy.AddComponent<engine::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
  DamageManager& receiver = enemy.AddComponent<DamageManager>();
  auto& pool = engine::CreateObject("Shots").AddComponent<kits::ProjectilePool>();
  pool.capacity = 2;
  // Links the pool to the game's damage rules; the 4 damage below then costs 3 * 4 = 12, leaving
  // 88.
  pool.delivery = game::ProjectileHits::Delivery();
  city.Frames(1);
  kits::ShotSettings shot;
  shot.damage = 4;
  ASSERT_NE(pool.Fire({20.0f, 1.0f, -8.0f}, {0.0f, 0.0f, 1.0f}, shot, nullptr), nullptr);
  city.Simulate(0.5);
  EXPECT_FLOAT_EQ(receiver.HP, 88.0f);
}

}  // namespace

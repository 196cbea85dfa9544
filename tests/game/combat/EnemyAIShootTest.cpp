/*
 * Tests when an enemy's gun fires and what its shot does. The fixture sets gun, wall and player in
 * one line along x, and Shots counts the bullets alive, so a blocked or refused Shoot shows as a
 * count that does not change. A shot that is fired starts the reload, flies to the player and
 * takes hit points from the DamageManager there.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyAIShoot.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/EnemyRobot.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;
using engine::Vector3;
using physics_test::MakeBox;

namespace {

// A gun at the origin, the player 12 m along +x behind a wall that can be taken away.
class RangedEnemy : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.LoadScene([this](engine::Scene& s) {
      physics_test::MakeGround(s);
      wall = &MakeBox(s, "Wall", Vector3(6.0f, 1.5f, 0.0f), Vector3(0.5f, 3.0f, 6.0f), false);
      player = &MakeBox(s, "Player", Vector3(12.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 1.0f), false);
      player->SetTag("Player");
      player->AddComponent<game::DamageManager>().isPlayer = true;
      SceneObject& enemy = s.CreateObject("Enemy");
      enemy.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
      gun = &enemy.AddComponent<game::EnemyAIShoot>();
      gun->player = player;
      // The player stands 12 m away, well inside this reach, so distance is no reason for the gun
      // to hold fire.
      gun->attackDistance = 30.0f;
      gun->projectileSpeed = 20.0f;
      gun->projectileTemplate = {game::EnemyRobot::kBullet};
    });
    game::EnemyRobot::RegisterTemplates();
    ctx.StepFrames(1);
  }
  int Shots() const { return static_cast<int>(engine::FindObjectsOfType<game::EnemyBullet>().size()); }

  testing_support::TestContext ctx;
  SceneObject* wall = nullptr;
  SceneObject* player = nullptr;
  game::EnemyAIShoot* gun = nullptr;
};

TEST_F(RangedEnemy, NeverFiresThroughAWallAndFiresAlongAClearLine) {
  for (int i = 0; i < 5; ++i) {
    gun->Shoot();
    ctx.StepFrames(10);
  }
  EXPECT_EQ(Shots(), 0);
  EXPECT_FALSE(gun->IsReloading) << "a blocked line does not start the reload";

  engine::Destroy(wall);
  ctx.StepFrames(2);
  // The wall has to be gone from the physics world before the next shot checks its line.
  engine::Physics::SyncTransforms();
  gun->Shoot();
  EXPECT_EQ(Shots(), 1);
  EXPECT_TRUE(gun->IsReloading);
  gun->Shoot();  // reloading: nothing
  EXPECT_EQ(Shots(), 1);
  ctx.Simulate(0.55);
  EXPECT_FALSE(gun->IsReloading);

  // The shot flies at its speed and hands its damage to the player's receiver.
  const float hp = player->GetComponent<game::DamageManager>()->HP;
  // In the 0.55 s above, a shot at 20 m/s covers about 11 m, short of the player's near face at x
  // = 11.5, so hp was read before the hit.
  ctx.Simulate(1.0);
  EXPECT_LT(player->GetComponent<game::DamageManager>()->HP, hp);
  EXPECT_EQ(Shots(), 0) << "spent on the hit";
}

TEST_F(RangedEnemy, NothingToAimAtFiresNothing) {
  // Without the wall, a shot that stays away can only be due to the missing aim.
  engine::Destroy(wall);
  ctx.StepFrames(1);
  gun->player = &gun->Owner();  // standing on its aim: no direction
  gun->Shoot();
  gun->player.Reset();
  gun->Shoot();
  EXPECT_EQ(Shots(), 0);
  EXPECT_FALSE(gun->IsReloading);
}

}  // namespace

/*
 * Drives the pool manager and a projectile launcher in a small test arena, to pin down how spent
 * copies return to use. The manager owns one pool per requested template, and a copy is free again
 * as soon as its object is inactive, with no separate release call. Shots hide themselves at the
 * end of their flight, which closes the loop from launch to reuse. Tests that rely on component
 * start-up or removal step a frame before they look.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/vehicle_combat/pooling/ObjectPool.h"
#include "game/vehicle_combat/pooling/PoolManager.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"
#include "tests/game/vehicle_combat/KitArena.h"
#include "tests/game/vehicle_combat/projectiles/ShotTemplates.h"

using tarsk::pooling::ObjectPool;
using tarsk::pooling::PoolManager;

TEST(KitObjectPool, ThePoolsSizeStaysFixedThroughTenThousandShots) {
  kit_arena::Arena a;
  kit_arena::RegisterShot(a.ctx.runtime(), "Shell", 100.0f, 1.0f, 10.0f);  // spent after 0.1 s
  auto& manager = a.Object("pools", {0, 0, 0}).AddComponent<PoolManager>();
  ObjectPool& pool = manager.GetObjectPool(engine::TemplateRef{"Shell"});
  // At 60 frames a second a shot covers its 10 m in about six frames. Ten launches a frame
  // therefore keep roughly 60 copies out, which fits in 64.
  pool.Reserve(64);
  engine::SceneObject& gun = a.Object("gun", {0, 0, 0});
  auto& unit = gun.AddComponent<tarsk::kestrel::ProjectileWeaponUnit>();
  unit.projectileTemplate = engine::TemplateRef{"Shell"};
  a.ctx.StepFrames(1);
  int fired = 0;
  unit.onProjectileLaunched.Subscribe([&](tarsk::kestrel::Projectile*) { ++fired; });
  for (int frame = 0; frame < 1000; ++frame) {
    for (int i = 0; i < 10; ++i) unit.TriggerOnce();
    a.ctx.StepFrames(1);
    ASSERT_EQ(pool.objectList.size(), 64u) << "frame " << frame;
  }
  // Counting launches rules out a pool that keeps its size by refusing requests.
  EXPECT_EQ(fired, 10000);
  EXPECT_EQ(manager.objectPools.size(), 1u);
}

TEST(KitObjectPool, RequestsMatchPoolsByTemplateNameAndAMissingResourceIsAnError) {
  kit_arena::Arena a;
  kit_arena::RegisterShot(a.ctx.runtime(), "Shell", 100.0f, 1.0f);
  auto& manager = a.Object("pools", {0, 0, 0}).AddComponent<PoolManager>();
  engine::SceneObject* first =
      manager.Get(engine::TemplateRef{"Shell"}, engine::Vector3(0.0f), engine::IdentityRotation());
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(manager.objectPools.size(), 1u);
  EXPECT_EQ(manager.objectPools[0]->Owner().Name(), "ShellPool");
  first->SetActive(false);
  // The plain name must lead to the same pool as the template reference did, and the reused copy
  // must take the new position.
  EXPECT_EQ(manager.Get("Shell", {1, 2, 3}, engine::IdentityRotation()), first) << "the resting copy is reused";
  EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(manager.objectPools.size(), 1u);

  EXPECT_EQ(manager.Get("NoSuchThing", engine::Vector3(0.0f), engine::IdentityRotation()), nullptr);
  EXPECT_TRUE(a.ctx.Logged("NoSuchThing"));
}

TEST(KitObjectPool, ASecondManagerRemovesItself) {
  kit_arena::Arena a;
  auto& first = a.Object("pools", {0, 0, 0}).AddComponent<PoolManager>();
  a.Object("more pools", {0, 0, 0}).AddComponent<PoolManager>();
  a.ctx.StepFrames(1);
  EXPECT_EQ(PoolManager::Instance(), &first);
  EXPECT_EQ(engine::FindObject("more pools"), nullptr);
}

TEST(KitObjectPool, ALaunchersStatisticsAreThoseOfItsTemplateProjectile) {
  kit_arena::Arena a;
  kit_arena::RegisterShot(a.ctx.runtime(), "Shell", 120.0f, 9.0f, 600.0f);
  a.Object("pools", {0, 0, 0}).AddComponent<PoolManager>();
  auto& unit = a.Object("gun", {0, 0, 0}).AddComponent<tarsk::kestrel::ProjectileWeaponUnit>();
  unit.projectileTemplate = engine::TemplateRef{"Shell"};
  a.ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(unit.Speed(), 120.0f);
  EXPECT_FLOAT_EQ(unit.Range(), 600.0f);
  EXPECT_FLOAT_EQ(unit.Damage(nullptr), 9.0f);
  ASSERT_NE(PoolManager::Instance(), nullptr);
  // Nothing was fired, so reading the figures is what created this pool.
  EXPECT_EQ(PoolManager::Instance()->objectPools.size(), 1u) << "read from the pool's copy";
}

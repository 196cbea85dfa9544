/*
 * Checks that a stream weapon damages what lies inside its swept sphere, without the near target
 * shielding the far one.
 */
#include <gtest/gtest.h>

#include "game/vehicle_combat/weapons/VolumetricWeaponUnit.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::VolumetricWeaponUnit;

TEST(KitVolumetric, AStreamDamagesEveryReceiverInsideItsSweptSphereOncePerFrame) {
  kit_arena::Arena a;
  engine::SceneObject& near = a.Target("near", {1, 0, 10}, {1, 1, 1});
  engine::SceneObject& far = a.Target("far", {-2, 0, 25}, {1, 1, 1});
  engine::SceneObject& aside = a.Target("aside", {12, 0, 10}, {1, 1, 1});
  auto& stream = a.Object("nozzle", {0, 0, 0}).AddComponent<VolumetricWeaponUnit>();
  // With a radius of 3, the targets 1 and 2 to the side are inside, while the one at 12 is well
  // outside.
  stream.range = 30.0f;
  stream.radius = 3.0f;
  stream.healthModifier.defaultDamageValue = 2.0f;  // per frame: not time-based
  a.ctx.StepFrames(1);
  stream.StartTriggering();
  a.ctx.StepFrames(10);
  stream.StopTriggering();
  a.ctx.StepFrames(5);
  // Ten triggered frames at 2 each make 20; the five frames after the release must add nothing.
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(near), 20.0f);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(far), 20.0f);
  EXPECT_FLOAT_EQ(kit_arena::Arena::Lost(aside), 0.0f);
}

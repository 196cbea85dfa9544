#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle_combat/engines/MechJetExhaustVisualEffectsController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterFootstepAudio.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterFootstepController.h"
#include "tests/game/vehicle_combat/mech/MechYard.h"

using tarsk::kestrel::RigidbodyCharacterController;
using tarsk::kestrel::RigidbodyCharacterFootstepAudio;

TEST(KitMechParts, FootstepAndLandingVolumesFollowSpeedWithoutDividingByZero) {
  struct Case {
    float walk, run, speed;
    bool reversing;
    float expected;
  };
  const Case cases[] = {
      {20, 35, 10, false, 0.075f},   // half the walk speed
      {20, 35, 27.5f, false, 0.225f},  // half way to the run speed adds a quarter
      {20, 35, 27.5f, true, 0.15f},  // reversing never counts as running
      {20, 20, 27.5f, false, 0.15f},  // no run speed above the walk
      {0, 35, 10, false, 0.0f},  // no walk speed to compare with
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.walk << " " << c.run << " " << c.speed);
    kit_arena::Arena arena;
    engine::SceneObject& o = arena.Object("mech", {0, 0, 0});
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<engine::CapsuleCollider>();
    auto& legs = o.AddComponent<RigidbodyCharacterController>();
    legs.walkSpeed = c.walk;
    legs.runSpeed = c.run;
    legs.SetReversing(c.reversing);
    auto& steps = o.AddComponent<RigidbodyCharacterFootstepAudio>();
    EXPECT_NEAR(steps.FootstepVolume(c.speed), c.expected, 1e-5f);
    legs.airborneDrag = 0.0f;  // no fall speed limit: a landing is silent rather than a division by zero
    EXPECT_EQ(steps.LandedVolume({0, -30, 0}), 0.0f);
  }
}

TEST(KitMechParts, RunningWaitsForForwardAndAJetPackLitOnTheGroundGoesOutSilently) {
  mech_yard::Yard yard;
  RigidbodyCharacterController& legs = *yard.legs;
  legs.SetReversing(true);
  legs.SetRunning(true);
  EXPECT_FALSE(legs.Running());
  legs.SetReversing(false);

  int started = 0, stopped = 0;
  legs.onJetpackStarted.Subscribe([&] { ++started; });
  legs.onJetpackStopped.Subscribe([&] { ++stopped; });
  auto* exhaust = yard.mech->GetComponent<MechJetExhaustVisualEffectsController>();
  legs.ActivateJetpack();
  EXPECT_EQ(started, 1);
  yard.Frames(1, {});
  EXPECT_FALSE(legs.Jetpacking());  // the ground check put it out
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(exhaust->cruisingAmount, 0.0f);

  // In the air the exhaust burns while the jet-pack does.
  yard.Frames(1, {"Space"});  // jump
  yard.Release({"Space"});
  yard.Frames(20, {"Space"});  // and light the jet-pack in the air
  EXPECT_TRUE(legs.Jetpacking());
  EXPECT_EQ(exhaust->cruisingAmount, 1.0f);
  EXPECT_GT(exhaust->level, 0.9f);
}

TEST(KitMechParts, WalkingPutsEachFootDownInTurn) {
  mech_yard::Yard yard;
  auto* feet = yard.mech->GetComponent<tarsk::kestrel::RigidbodyCharacterFootstepController>();
  int left = 0, right = 0;
  feet->onLeftFootDown.Subscribe([&] { ++left; });
  feet->onRightFootDown.Subscribe([&] { ++right; });
  yard.Frames(60, {});
  const int leftStanding = left, rightStanding = right;
  yard.Frames(180, {"W"});  // 3 s at 12 m/s with 4 m strides: about nine steps a foot
  EXPECT_GE(left - leftStanding, 6);
  EXPECT_GE(right - rightStanding, 6);
  EXPECT_LE(std::abs((left - leftStanding) - (right - rightStanding)), 1);
}

#include <gtest/gtest.h>

#include <algorithm>

#include "content/MechTestArena.h"
#include "engine/input/InputState.h"
#include "tests/support/TestContext.h"

// The arena's fight is felt on the gamepad: the cannon, fired by its trigger, lands its shells on
// the target blocks ahead, and each impact rumbles the pad's motors, then they fall still again.
TEST(MechTestArena, ImpactsRumbleTheGamepadMotors) {
  testing_support::TestContext ctx;
  ctx.LoadScene(&content::MechTestArena::Build, content::MechTestArena::kBuildIndex, content::MechTestArena::kName);
  engine::InputState& in = engine::InputState::Current();
  in.SetGamepadConnected(true);
  ctx.StepFrames(2);
  EXPECT_EQ(in.MotorHigh(), 0.0f);
  float strongest = 0.0f;
  bool motorsTogether = true;
  for (int i = 0; i < 180; ++i) {
    in.BeginFrame();
    in.PressKey("Gamepad Left Trigger");
    ctx.StepFrames(1);
    strongest = std::max(strongest, in.MotorHigh());
    motorsTogether = motorsTogether && in.MotorLow() == in.MotorHigh();
  }
  EXPECT_GT(strongest, 0.3f);
  EXPECT_LE(strongest, 0.6f);
  EXPECT_TRUE(motorsTogether);
  in.SetGamepadConnected(false);
}

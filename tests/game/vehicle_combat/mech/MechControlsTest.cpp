/*
 * Drives a spawned combat mech with simulated keys, pointer and gamepad axes, then checks where
 * the torso, legs and body end up. Each test, and each case of the input table, builds a fresh
 * mech_yard::Yard, so poses and held input do not carry over. Input is fed frame by frame through
 * the Yard, and the results are read straight from the mech's controllers and transforms. Most
 * tolerances leave room for turning and settling, while the mapping from input to controller
 * values is checked closely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/Weapons.h"
#include "kits/input_actions/InputAction.h"
#include "tests/game/vehicle_combat/mech/MechYard.h"

using engine::Vector3;

TEST(KitMech, WalksTurnsItsTorsoApartFromItsLegsAndTheLegsFollowIt) {
  mech_yard::Yard yard;
  ASSERT_TRUE(yard.controls->initialized);
  ASSERT_TRUE(yard.legs->Grounded());

  // Looking right turns the torso alone, at the torso's 90 degrees a second.
  yard.Frames(60, {"Right Arrow"});
  // At 90 degrees a second, the 60 frames above stand for about one second of turning. The key
  // goes up before the extra frame is stepped, so that frame is not another one of held input.
  yard.Release({"Right Arrow"});
  EXPECT_NEAR(yard.TorsoHeading(), 90.0f, 4.0f);
  EXPECT_NEAR(yard.LegsHeading(), 0.0f, 0.5f);
  EXPECT_NEAR(yard.mech->GetTransform().Position().x, 0.0f, 0.01f);

  // Walking forward goes where the torso faces: the legs turn under it while the torso keeps
  // its heading in the world.
  yard.Frames(150, {"W"});
  EXPECT_NEAR(yard.TorsoHeading(), 90.0f, 4.0f);
  EXPECT_NEAR(yard.LegsHeading(), 90.0f, 5.0f);
  const Vector3 at = yard.mech->GetTransform().Position();
  EXPECT_GT(at.x, 15.0f);
  // The legs start out facing +Z and need time to come round, so some drift along z is allowed: at
  // x = 20, z may be up to 8 either way.
  EXPECT_LT(std::fabs(at.z), at.x * 0.4f);
  EXPECT_NEAR(glm::length(yard.legs->Rigidbody()->Velocity()), yard.legs->WalkSpeed(), 0.5f);
  EXPECT_NEAR(at.y, 0.0f, 0.05f);  // held on the floor
}

TEST(KitMech, AutomaticAimingPointsTheTorsoAtTheSelectedTarget) {
  mech_yard::Yard yard;
  // The target is to the left, ahead and above, a heading of about -45 degrees, so the aim needs
  // both yaw and pitch to reach it.
  engine::SceneObject& dummy = yard.arena.Target("dummy", {-20, 8, 20});
  auto& trackable = dummy.AddComponent<tarsk::kestrel::radar::Trackable>();
  auto& selector = yard.mech->AddComponent<tarsk::kestrel::radar::TargetSelector>();
  // The selection is set by hand, so the test does not depend on how a selector picks its target.
  selector.selectedTarget = &trackable;
  // The selector hangs on the mech's Weapons component; nothing else in this test links the
  // controls to the target.
  yard.mech->GetComponent<tarsk::kestrel::Weapons>()->weaponsTargetSelector = &selector;
  yard.controls->autoTarget = true;

  yard.Frames(120, {});
  const engine::Transform& aim = yard.gimbal->VerticalPivot()->GetTransform();
  // Measured from the vertical pivot to the centre of the target's bounds, so an error in pitch
  // counts as much as one in yaw.
  const Vector3 toTarget = trackable.WorldBoundsCenter() - aim.Position();
  EXPECT_LT(engine::AngleDegrees(aim.Forward(), toTarget), 2.0f);
  EXPECT_NEAR(yard.LegsHeading(), 0.0f, 0.5f);  // standing: the legs stay put
}

TEST(KitMech, LookAndStickInputsBecomeTorsoAndLegInputs) {
  struct Case {
    const char* what;
    Vector3 stick;       // left x, left y, unused
    engine::Vector2 look;  // right stick
    float mouseX;
    bool invert;
    float horizontal, vertical, turn;
    bool reversing;
  };
  // A stick pushed fully right points a quarter turn, pi/2 radians, away from forward, and the
  // expected turn input is ten times that angle, about 15.7.
  const float quarterTurn = std::numbers::pi_v<float> / 2.0f * 10.0f;
  const Case cases[] = {
      {"look stick", {0, 0, 0}, {0.5f, 0.5f}, 0.0f, false, 0.5f, -0.5f, 0.0f, false},
      {"look stick inverted", {0, 0, 0}, {0.5f, 0.5f}, 0.0f, true, 0.5f, 0.5f, 0.0f, false},
      {"pointer beats a weaker stick", {0, 0, 0}, {0.5f, 0.0f}, 40.0f, false, 2.0f, 0.0f, 0.0f, false},
      {"stick right turns the legs", {1, 0, 0}, {0, 0}, 0.0f, false, 0.0f, 0.0f, quarterTurn, false},
      {"stick back reverses without a turn", {0, -1, 0}, {0, 0}, 0.0f, false, 0.0f, 0.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mech_yard::Yard yard;
    yard.controls->invertVerticalInput = c.invert;
    engine::InputState& in = engine::InputState::Current();
    in.SetGamepadConnected(true);
    // The same order as Yard::Frames: begin the frame, set its input, then step, so that the step
    // sees these values as the current frame's.
    in.BeginFrame();
    in.SetGamepadAxis(0, c.stick.x);
    in.SetGamepadAxis(1, c.stick.y);
    in.SetGamepadAxis(2, c.look.x);
    in.SetGamepadAxis(3, c.look.y);
    // The pointer moves relative to where it already is, because the input state is shared and an
    // earlier case may have left it elsewhere. The delta is then mouseX in each case.
    in.SetPointer(in.PointerPosition() + engine::Vector2(c.mouseX, 0.0f));
    yard.arena.ctx.StepFrames(1);
    // The sticks reach the controls through the action maps' stick processing, which may bend
    // a value a little: the expected inputs follow what the Look action read.
    const engine::Vector2 look = yard.controls->mechInput.CharacterControls.Look->ReadVector2();
    const engine::Vector2 mouse = yard.controls->generalInput.GeneralControls.MouseDelta->ReadVector2();
    ASSERT_NEAR(look.x, c.look.x, 0.05f);
    ASSERT_NEAR(look.y, c.look.y, 0.05f);
    ASSERT_NEAR(mouse.x, c.mouseX, 1e-3f);
    // In the pointer case 40 * 0.05 = 2.0 outweighs the stick's 0.5, so the pointer's value is
    // expected alone, not the sum of the two.
    const float horizontal = c.mouseX != 0.0f ? mouse.x * 0.05f : look.x;
    EXPECT_NEAR(yard.torso->horizontalRotationInput, horizontal, 1e-4f);
    EXPECT_NEAR(std::fabs(horizontal), std::fabs(c.horizontal), 0.05f);
    // Uninverted, a look of +0.5 gives a vertical input of -0.5; inverting keeps the sign of the
    // stick.
    EXPECT_NEAR(yard.torso->verticalRotationInput, c.invert ? look.y : -look.y, 1e-4f);
    EXPECT_NEAR(yard.torso->verticalRotationInput, c.vertical, 0.05f);
    EXPECT_NEAR(yard.legs->RotationInputs().y, c.turn, 1e-3f);
    EXPECT_EQ(yard.legs->Reversing(), c.reversing);
    if (c.reversing) {
      EXPECT_NEAR(yard.legs->MovementInputs().z, -1.0f, 1e-4f);
    }
  }
}

TEST(KitMech, JumpLeavesTheGroundAndAJumpInTheAirFiresTheJetPackUntilReleased) {
  mech_yard::Yard yard;
  bool landed = false;
  yard.legs->onGrounded.Subscribe([&](Vector3) { landed = true; });
  yard.Frames(1, {"Space"});
  yard.Release({"Space"});
  EXPECT_FALSE(yard.legs->Grounded());
  EXPECT_TRUE(yard.legs->Jumping());
  EXPECT_GT(yard.legs->Rigidbody()->Velocity().y, 5.0f);

  // The mech is already off the ground, so this second press is the one in the air. Holding it for
  // three frames keeps the jet pack running until the release.
  yard.Frames(3, {"Space"});
  EXPECT_TRUE(yard.legs->Jetpacking());
  yard.Release({"Space"});
  EXPECT_FALSE(yard.legs->Jetpacking());

  // It comes down only once it falls, and then stands again.
  for (int i = 0; i < 240 && !landed; ++i) yard.Frames(1, {});
  // The wait gives up after 240 frames, so a mech that never lands fails here instead of looping
  // forever.
  EXPECT_TRUE(landed);
  EXPECT_TRUE(yard.legs->Grounded());
  EXPECT_NEAR(yard.mech->GetTransform().Position().y, 0.0f, 0.1f);
}

TEST(KitMech, IndependentLegsSteerLikeATankAndLimitTheTorso) {
  mech_yard::Yard yard;
  yard.controls->independentLegs = true;
  yard.Frames(60, {"D"});
  yard.Release({"D"});
  // The stick's x turns the legs (1 degree a physics step) and the torso rides along.
  EXPECT_GT(yard.LegsHeading(), 30.0f);
  // Both headings are taken in the world, so their agreement means the torso did not turn relative
  // to the legs.
  EXPECT_NEAR(yard.TorsoHeading(), yard.LegsHeading(), 0.5f);
  yard.Frames(120, {"Right Arrow"});
  // In the first test 60 frames turned the torso by 90 degrees, so 120 would take a free one to
  // about 180. Stopping at 90 shows the yaw limit at work.
  EXPECT_NEAR(yard.gimbal->CurrentYaw(), 90.0f, 0.01f);
}

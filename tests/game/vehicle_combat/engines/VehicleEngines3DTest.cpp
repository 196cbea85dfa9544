/*
 * Flies a craft through empty space to check the engines' speed limits, force and speed
 * conversions, stored inputs and boost rumble. Craft sets up the body, adds the engines and steps
 * one frame, which switches them on. A test then sets inputs once, since they stay set from frame
 * to frame, and calls Fly to pass time and measure speed along one of the craft's own axes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/vehicle_combat/effects/RumbleManager.h"
#include "game/vehicle_combat/engines/VehicleEngines3D.h"
#include "game/vehicle_combat/engines/VehicleEngines3DRumble.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::Vector3;
using tarsk::kestrel::VehicleEngines3D;

namespace {

// A craft with the default engine body (no gravity, mass 1, drag 3) far above an empty arena.
struct Craft {
  kit_arena::Arena arena;
  engine::Rigidbody* body = nullptr;
  VehicleEngines3D* engines = nullptr;

  Craft() {
    engine::SceneObject& o = arena.Object("craft", {0, 500, 0});
    body = &o.AddComponent<engine::Rigidbody>();
    VehicleEngines3D::SetUpDefaultBody(*body);
    engines = &o.AddComponent<VehicleEngines3D>();
    arena.ctx.StepFrames(1);  // scene start switches the engines on
  }

  // Runs `seconds` and returns the fastest speed seen along the local axis, and the last.
  std::pair<float, float> Fly(int axis, double seconds) {
    // The peak starts at zero, so a craft that only moves backwards along the axis reports a peak
    // of 0 and a negative last speed.
    float peak = 0.0f, last = 0.0f;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      arena.ctx.StepFrames(1);
      // Velocity is in world space; turning it into the craft's axes keeps the reading right if
      // the craft has rotated.
      last = body->GetTransform().InverseTransformDirection(body->Velocity())[axis];
      peak = std::max(peak, last);
    }
    return {peak, last};
  }
};

}  // namespace

TEST(KitEngines, EachAxisReachesItsMaxSpeedAndNotBeyond) {
  struct Case {
    int axis;
    bool boost;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{2, true}}) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << (c.boost ? " boosted" : ""));
    Craft craft;
    ASSERT_TRUE(craft.engines->EnginesActivated());
    Vector3 input(0.0f);
    input[c.axis] = 1.0f;
    craft.engines->SetMovementInputs(input);
    if (c.boost) craft.engines->SetBoostInputs(input);
    const float unboosted = craft.engines->GetCurrentMaxSpeedByAxis(false)[c.axis];
    const float boosted = craft.engines->GetCurrentMaxSpeedByAxis(true)[c.axis];
    // Force over drag is 400 / 3 = 133.33, and one 0.02 s step of push adds 8, so about 141.33.
    EXPECT_NEAR(unboosted, 400.0f / 3.0f + 0.02f * 400.0f, 0.01f);  // drag 3, mass 1, 50 steps a second
    // With a drag of 3, eight seconds is some 24 time constants, so the last speed has settled.
    const auto [peak, last] = craft.Fly(c.axis, 8.0);
    if (c.boost) {
      // A boosted axis pushes with its boost force alone: faster than cruising, within the
      // boosted figure.
      EXPECT_GT(last, unboosted * 1.5f);
      EXPECT_LE(peak, boosted);
    } else {
      EXPECT_NEAR(last, unboosted, unboosted * 0.005f);
      EXPECT_LE(peak, unboosted * 1.001f);
    }
  }
}

TEST(KitEngines, SetSpeedHoldsTheAskedSpeedAndZeroDragConvertsToZero) {
  Craft craft;
  craft.engines->SetSpeed({0.0f, 0.0f, 60.0f});
  // SetSpeed is called once and Fly only steps frames, so the engines have to keep the speed up
  // against drag by themselves.
  EXPECT_NEAR(craft.Fly(2, 6.0).second, 60.0f, 0.5f);

  engine::Rigidbody& body = *craft.body;
  // Speed from force divides by drag, so zero drag is a special case: both conversions answer 0
  // and the top speed stays finite.
  body.SetDrag(0.0f);
  EXPECT_EQ(VehicleEngines3D::GetSpeedFromForce(400.0f, body), 0.0f);
  EXPECT_EQ(VehicleEngines3D::GetForceForSpeed(50.0f, body), 0.0f);
  EXPECT_TRUE(std::isfinite(craft.engines->GetCurrentMaxSpeedByAxis(true).z));
}

TEST(KitEngines, TheInputStoreClampsIgnoresWhileDisabledAndRaisesActivationOnce) {
  Craft craft;
  VehicleEngines3D& e = *craft.engines;
  e.SetMovementInputs({0.0f, 0.0f, -1.0f});
  // Reverse goes only to a tenth of forward on this axis, so -1 is stored as -0.1.
  EXPECT_FLOAT_EQ(e.MovementInputs().z, -0.1f);
  e.IncrementMovementInputs({3.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(e.MovementInputs().x, 1.0f);

  e.SetSteeringInputs({0.5f, 0.0f, 0.0f});
  e.SetControlsDisabled(true);
  e.SetSteeringInputs({-1.0f, 1.0f, 1.0f});
  EXPECT_EQ(e.SteeringInputs(), Vector3(0.5f, 0.0f, 0.0f));
  // Disabled controls block the setters but not clearing.
  e.ClearInputs();
  EXPECT_EQ(e.SteeringInputs(), Vector3(0.0f));
  e.SetControlsDisabled(false);

  int on = 0, off = 0;
  // The craft is already on by now, so its first activation is not counted.
  e.onEnginesActivated.Subscribe([&] { ++on; });
  e.onEnginesDeactivated.Subscribe([&] { ++off; });
  e.SetMovementInputs({0.0f, 0.0f, 1.0f});
  e.SetBoostInputs({0.0f, 0.0f, 1.0f});
  e.SetEngineActivation(true);  // already on
  // Only changes of state raise an event: the repeated on above and the second off below are
  // silent, which leaves one of each.
  e.SetEngineActivation(false);
  e.SetEngineActivation(false);
  e.SetEngineActivation(true);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(off, 1);
  // The full forward input set before the switch-off does not come back with the engines.
  EXPECT_EQ(e.MovementInputs(), Vector3(0.0f));
  EXPECT_EQ(e.BoostInputs(), Vector3(0.0f, 0.0f, 1.0f));  // boost survives a switch-off
}

TEST(KitEngines, BoostingRumblesThroughTheSceneRumbleManager) {
  Craft craft;
  // Nothing hands this manager to the rumble component, which has to reach it through the scene.
  // It stands where the craft starts.
  auto& manager = craft.arena.Object("rumble", {0, 500, 0}).AddComponent<tarsk::effects::RumbleManager>();
  auto& rumble = craft.engines->Owner().AddComponent<tarsk::kestrel::VehicleEngines3DRumble>();
  float felt = 0.0f;
  // Keeps the highest level so far, so the first check also proves that no idle frame rumbled.
  manager.onRumble.Subscribe([&](float level) { felt = std::max(felt, level); });
  craft.Fly(2, 0.5);
  EXPECT_EQ(felt, 0.0f);  // idle engines are quiet
  craft.engines->SetBoostInputs({0.0f, 0.0f, 1.0f});
  craft.Fly(2, 0.5);
  EXPECT_NEAR(felt, rumble.maxBoostRumble, 0.01f);
}

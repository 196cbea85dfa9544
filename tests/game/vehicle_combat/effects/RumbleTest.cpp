/*
 * Follows rumble requests from the manager's level to the gamepad motors and the camera shake.
 * Timed requests follow a curve and single-frame ones last one frame; the manager takes the
 * strongest after weakening those that depend on distance. The first test reads the manager alone,
 * the second goes from an activated blast object through to the motors, and the third reads the
 * camera's rotation. Each request is followed by at least one stepped frame before its effect is
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/effects/AddRumble.h"
#include "game/vehicle_combat/effects/InputSystemGamepadRumbles.h"
#include "game/vehicle_combat/effects/KqdRumbleManager.h"
#include "game/vehicle_combat/effects/RumbleManager.h"
#include "game/vehicle_combat/effects/RumbleShaker.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::AnimationCurve;
using engine::SceneObject;
using engine::Vector3;
using tarsk::effects::RumbleManager;

TEST(Rumble, TheLevelIsTheStrongestRumbleFeltThisFrame) {
  // Held at 1, so a timed rumble keeps its full level for its whole second and both frames can be
  // compared with plain numbers.
  const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  struct Case {
    const char* what;
    std::function<void(RumbleManager&)> add;
    float thisFrame, nextFrame;
  };
  const Case cases[] = {
      {"two at once: the stronger, not the sum",
       [&](RumbleManager& m) {
         m.AddRumble(false, Vector3(0.0f), 0.3f, 1.0f, flat);
         m.AddRumble(false, Vector3(0.0f), 0.5f, 1.0f, flat);
       },
       0.5f, 0.5f},
      {"a single frame's request lasts one frame",
       [&](RumbleManager& m) {
         m.AddRumble(false, Vector3(0.0f), 0.4f, 1.0f, flat);
         // Wins the first frame with 0.8 against 0.4; on the next it is gone and the timed rumble,
         // still running, shows through.
         m.AddSingleFrameRumble(0.8f, Vector3(0.0f), false);
       },
       0.8f, 0.4f},
      {"at the full effect distance it is not felt",
       [&](RumbleManager& m) {
         // The flag that makes distance count comes first in AddRumble but last in
         // AddSingleFrameRumble. The level falls in a straight line to zero at 1000: 1 - 1000 /
         // 1000 = 0 here, and 0.6 * (1 - 500 / 1000) = 0.3 in the next case.
         m.AddRumble(true, Vector3(0, 0, 1000), 1.0f, 1.0f, flat);
         m.AddSingleFrameRumble(1.0f, Vector3(1000, 0, 0), true);
       },
       0.0f, 0.0f},
      {"half way, half the level", [&](RumbleManager& m) { m.AddSingleFrameRumble(0.6f, Vector3(0, 500, 0), true); },
       0.3f, 0.0f},
  };
  for (const Case& c : cases) {
    // A new arena for each case, because the one-second rumbles would otherwise still be running
    // in the next.
    kit_arena::Arena arena;
    auto& manager = arena.Object("Rumble", Vector3(0.0f)).AddComponent<RumbleManager>();
    manager.listener = &arena.Object("Listener", Vector3(0.0f));
    c.add(manager);
    arena.ctx.StepFrames(1);
    EXPECT_NEAR(manager.CurrentLevel(), c.thisFrame, 1e-5f) << c.what;
    arena.ctx.StepFrames(1);
    EXPECT_NEAR(manager.CurrentLevel(), c.nextFrame, 1e-5f) << c.what;
  }
}

TEST(Rumble, AnExplosionNearThePlayersVehicleReachesTheGamepadMotors) {
  testing_support::TestContext ctx;
  tarsk::kestrel::GameAgent* player = nullptr;
  tarsk::kestrel::Vehicle* far = nullptr;
  tarsk::effects::InputSystemGamepadRumbles* pad = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto vehicle = [&](const char* name, const Vector3& at) {
      SceneObject& o = s.CreateObject(name);
      o.GetTransform().SetPosition(at);
      return &o.AddComponent<tarsk::kestrel::Vehicle>();
    };
    tarsk::kestrel::Vehicle* mech = vehicle("Mech", Vector3(0.0f));
    // Five effect distances from the mech, so a blast near one vehicle cannot be felt in the
    // other.
    far = vehicle("Outpost", Vector3(5000, 0, 0));
    player = &s.CreateObject("Player").AddComponent<tarsk::kestrel::GameAgent>();
    player->startingVehicle = mech;
    SceneObject& effects = s.CreateObject("Effects");
    effects.AddComponent<tarsk::effects::KqdRumbleManager>();
    pad = &effects.AddComponent<tarsk::effects::InputSystemGamepadRumbles>();
    pad->lowFrequencyMotorAmount = 0.5f;
  });
  engine::InputState& input = engine::InputState::Current();
  input.SetGamepadConnected(true);
  auto explode = [&](const Vector3& at) {
    SceneObject& blast = engine::CreateObject("Blast");
    // Kept inactive until the position, curve and duration are set, since activating the object is
    // what sends the rumble.
    blast.SetActive(false);
    blast.GetTransform().SetPosition(at);
    auto& rumble = blast.AddComponent<tarsk::effects::AddRumble>();
    rumble.rumbleCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    rumble.duration = 0.5f;
    blast.SetActive(true);
  };
  ctx.StepFrames(1);

  explode(Vector3(0, 0, 200));  // a fifth of the effect distance from the player's mech
  ctx.StepFrames(3);
  // 1 - 200 / 1000 = 0.8 reaches the high motor whole, and the low motor gets it times
  // lowFrequencyMotorAmount: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(input.MotorHigh(), 0.8f, 1e-4f);
  EXPECT_NEAR(input.MotorLow(), 0.4f, 1e-4f);
  ctx.Simulate(1.0);
  EXPECT_EQ(input.MotorHigh(), 0.0f) << "the motors stop with the rumble";

  // In another vehicle, the player feels what happens around that one.
  player->EnterVehicle(far);
  explode(Vector3(0, 0, 200));
  ctx.StepFrames(3);
  EXPECT_EQ(input.MotorHigh(), 0.0f);
  // 500 from the outpost, so half the level; this also shows that the zero above came from
  // distance and not from a dead manager.
  explode(Vector3(5000, 0, 500));
  ctx.StepFrames(3);
  EXPECT_NEAR(input.MotorHigh(), 0.5f, 1e-4f);
  // Only three frames of the blast's 0.5 s have passed, so the motors are still running. Disabling
  // the component has to stop them at once, as no frame is stepped before the checks.
  pad->SetEnabled(false);
  EXPECT_EQ(input.MotorLow(), 0.0f);
  EXPECT_EQ(input.MotorHigh(), 0.0f);
}

TEST(Rumble, TheShakerJoltsTheCameraOnlyWhileItRumblesAndNeverWhilePaused) {
  kit_arena::Arena arena;
  auto& manager = arena.Object("Rumble", Vector3(0.0f)).AddComponent<RumbleManager>();
  SceneObject& rig = arena.Object("Rig", Vector3(0.0f));
  // A child of the rig, so the shake can be read as the camera's local rotation, which is none at
  // rest.
  SceneObject& camera = arena.Object("Camera", Vector3(0.0f), &rig.GetTransform());
  auto& shaker = camera.AddComponent<tarsk::effects::RumbleShaker>();
  shaker.maxShake = 0.05f;
  arena.ctx.StepFrames(1);
  auto angle = [&] { return glm::degrees(glm::angle(camera.GetTransform().LocalRotation())); };

  manager.AddSingleFrameRumble(1.0f, Vector3(0.0f), false);
  arena.ctx.StepFrames(1);
  EXPECT_GT(angle(), 0.01f);
  // The limit takes maxShake as a sideways offset at a distance of 1: atan(0.05) is about 2.86
  // degrees, plus a little for rounding.
  EXPECT_LE(angle(), glm::degrees(std::atan(0.05f)) + 1e-3f);
  arena.ctx.StepFrames(1);
  EXPECT_LT(angle(), 1e-3f) << "settles back the first frame without a rumble";

  engine::Time::SetTimeScale(0.0f);
  manager.AddSingleFrameRumble(1.0f, Vector3(0.0f), false);
  arena.ctx.StepFrames(1);
  EXPECT_LT(angle(), 1e-3f);
  // The time scale is static and not part of the arena, so it is put back here. The checks above
  // are EXPECTs, which do not leave the test, so this runs even when one fails.
  engine::Time::SetTimeScale(1.0f);
}

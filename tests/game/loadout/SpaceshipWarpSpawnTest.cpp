/*
 * Checks a ship's arrival by warp: it is created at one point, carried to another while physics is
 * held off, and then released. WarpIn builds the scene with a pilot, a ship and the two end
 * points, and counts the started and finished events. One test lets the flight run its full time,
 * the other cuts it short with FinishSpawn. Both then look at the ship's position, its velocity
 * and how often the finish was reported.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/SpaceshipWarpSpawn.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;
using engine::SceneObject;

// A ship that warps in from 100 m behind its spawn point in one second.
struct WarpIn {
  testing_support::TestContext ctx;
  k::SpaceshipWarpSpawn* spawn = nullptr;
  int started = 0, finishedEvents = 0;

  explicit WarpIn(bool applyVelocity = true) {
    ctx.runtime().Templates().Register("Pilot", [](SceneObject& root) { root.AddComponent<k::GameAgent>(); });
    ctx.runtime().Templates().Register("Ship", [](SceneObject& root) {
      // Without gravity the ship keeps its height of 50 after release, which the first test
      // checks.
      root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
      root.AddComponent<k::Vehicle>();
    });
    ctx.LoadScene([&](engine::Scene& s) {
      SceneObject& from = s.CreateObject("WarpStart");
      from.GetTransform().SetPosition({0.0f, 50.0f, -100.0f});
      SceneObject& to = s.CreateObject("WarpEnd");
      to.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
      spawn = &s.CreateObject("Spawn").AddComponent<k::SpaceshipWarpSpawn>();
      spawn->pilotTemplate = {"Pilot"};
      spawn->vehicleTemplate = {"Ship"};
      spawn->parentVehicleToSpawnTransform = false;
      spawn->warpStart = &from;
      spawn->warpEnd = &to;
      spawn->applyVelocityOnFinish = applyVelocity;
      // Subscribed while the scene is being built, so an event sent as soon as the spawner starts
      // is counted too.
      spawn->onAnimationStarted.Subscribe([this] { ++started; });
      spawn->onAnimationFinished.Subscribe([this] { ++finishedEvents; });
    });
  }
  // This and Body use the vehicle unchecked, so they may be called only once it has been spawned.
  engine::Vector3 Position() const { return spawn->GetVehicle()->GetTransform().Position(); }
  engine::Rigidbody& Body() const { return *spawn->GetVehicle()->Owner().GetComponent<engine::Rigidbody>(); }
};

TEST(SpaceshipWarpSpawn, FliesInHeldThenLeavesAtTheWarpSpeed) {
  WarpIn w;
  // Asserted first because the helpers below would dereference a null vehicle.
  ASSERT_NE(w.spawn->GetVehicle(), nullptr);
  EXPECT_NEAR(w.Position().z, -100.0f, 1.0f) << "appears at the warp start";
  EXPECT_TRUE(w.Body().IsKinematic());

  w.ctx.Simulate(0.5);
  EXPECT_EQ(w.started, 1);
  // Half of the one-second flight covers half of the 100 m, from z -100 to -50. At that speed the
  // 6 m tolerance allows for 0.06 s of stepping.
  EXPECT_NEAR(w.Position().z, -50.0f, 6.0f) << "halfway after half the time";
  EXPECT_TRUE(w.Body().IsKinematic());
  EXPECT_FALSE(w.spawn->Finished());

  // Brings the total to 1.1 s, just past the end of the warp.
  w.ctx.Simulate(0.6);
  EXPECT_TRUE(w.spawn->Finished());
  EXPECT_EQ(w.finishedEvents, 1);
  EXPECT_FALSE(w.Body().IsKinematic()) << "physics takes over";
  // 100 m in one second leaves the ship at 100 m/s once physics has it.
  EXPECT_NEAR(w.Body().Velocity().z, 100.0f, 5.0f) << "moving at the warp's speed";
  EXPECT_NEAR(w.Position().y, 50.0f, 0.5f);
}

TEST(SpaceshipWarpSpawn, SkippingTheWarpReleasesItAtTheEndAtRest) {
  WarpIn w(false);
  w.ctx.Simulate(0.2);
  // Called a fifth of the way in: the ship jumps straight to the end point, and with
  // applyVelocityOnFinish off it is left without speed.
  w.spawn->FinishSpawn();
  EXPECT_TRUE(w.spawn->Finished());
  EXPECT_NEAR(w.Position().z, 0.0f, 0.01f);
  EXPECT_EQ(w.Body().Velocity(), engine::Vector3(0.0f));
  // Runs past the moment when the warp would have ended by itself, to show that the finish is not
  // reported a second time.
  w.ctx.Simulate(1.0);
  EXPECT_EQ(w.finishedEvents, 1) << "finished once";
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/flight/FlightController.h"
#include "tests/support/HeldKeys.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// A floor, a tower across +Z at z 40 (its face at 35), and a flyer hovering 10 m up at the
// origin facing +Z, moving through a character mover; a camera rig that is not its child.
class Flight : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  kits::FlightController* flyer = nullptr;
  SceneObject* rig = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& floor = s.CreateObject("floor");
      floor.GetTransform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().SetSize({400, 1, 400});
      SceneObject& tower = s.CreateObject("tower");
      tower.GetTransform().SetPosition({0, 30, 40});
      tower.AddComponent<BoxCollider>().SetSize({60, 60, 10});
      SceneObject& o = s.CreateObject("flyer");
      o.GetTransform().SetPosition({0, 10, 0});
      auto& mover = o.AddComponent<CharacterMover>();
      mover.SetRadius(1.0f);
      mover.SetHeight(3.0f);
      mover.SetCenter({0, 1.5f, 0});
      flyer = &o.AddComponent<kits::FlightController>();
      rig = &s.CreateObject("rig");
    });
  }

  Vector3 At() const { return flyer->GetTransform().Position(); }

  void Hold(std::initializer_list<const char*> keys, double seconds) {
    testing_support::HoldKeys(keys, seconds, [this] { ctx.StepFrames(1); });
  }
};

TEST_F(Flight, HoversFliesForwardClimbsSinksAndStopsAtAWall) {
  ctx.Simulate(1.0);
  EXPECT_NEAR(At().y, 10.0f, 0.05f) << "hovers: no gravity";
  Hold({"W"}, 1.0);
  // The axis eases in, so a second's hold covers most of a second at full speed.
  EXPECT_GT(At().z, 0.75f * flyer->speed);
  EXPECT_LE(At().z, flyer->speed + 0.5f);
  EXPECT_NEAR(At().x, 0.0f, 0.05f);
  Hold({"Space"}, 1.0);
  EXPECT_NEAR(At().y, 10.0f + flyer->climbSpeed, 0.6f);
  Hold({"Left Shift"}, 0.5);
  EXPECT_NEAR(At().y, 10.0f + flyer->climbSpeed * 0.5f, 0.6f);
  Hold({"W"}, 3.0);
  EXPECT_LT(At().z, 35.0f) << "the tower's face stops it";
  EXPECT_GT(At().z, 30.0f);
}

TEST_F(Flight, WithAViewRigTheTurnYawsTheRigAndTheFlightFollowsItsHeading) {
  flyer->viewRig = rig;
  Hold({"D"}, 1.0);  // 90 degrees a second to the right: now heading +X
  EXPECT_NEAR(rig->GetTransform().Forward().x, 1.0f, 0.05f);
  EXPECT_NEAR(flyer->GetTransform().Forward().x, 1.0f, 0.05f) << "faces where it flies";
  Hold({"W"}, 1.0);
  EXPECT_GT(At().x, 0.75f * flyer->speed);
  EXPECT_NEAR(At().z, 0.0f, 0.5f);
  const Vector3 rigAt = rig->GetTransform().Position();
  EXPECT_NEAR(glm::distance(rigAt, At()), 0.0f, 1e-3f) << "carries the rig";
}

TEST_F(Flight, TheCeilingStopsAClimbAndPushesAFlyerAboveItBackDown) {
  flyer->ceiling = 20.0f;
  Hold({"Space"}, 2.0);  // 8 m/s from 10 m would be 26 m
  EXPECT_NEAR(At().y, 20.0f, 0.05f) << "climbs no higher";
  // Put above it (say the ceiling is lower here than where the flyer came from): it sinks back
  // to it at once, climb held or not, and stays there.
  flyer->GetTransform().SetPosition({0, 50, 0});
  Hold({"Space"}, 0.5);
  EXPECT_LT(At().y, 50.0f - 0.4f * flyer->ceilingPush);
  Hold({"Space"}, 3.0);
  EXPECT_NEAR(At().y, 20.0f, 0.05f);
}

}  // namespace

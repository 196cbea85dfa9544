#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// A 100 m floor with a wall across +Z at z 10 (its face at 9.5), a robot standing on the
// floor at the origin (feet at y 0, a 2 m capsule) and a follow camera behind it.
class ThirdPerson : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;  // 60 frames a second
  kits::ThirdPersonController* robot = nullptr;
  kits::ThirdPersonCamera* camera = nullptr;
  SceneObject* north = nullptr;  // a fixed view along +Z

  static void Box(Scene& s, const char* name, const Vector3& at, const Vector3& size) {
    SceneObject& o = s.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
  }

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      Box(s, "floor", {0, -0.5f, 0}, {100, 1, 100});
      Box(s, "wall", {0, 2, 10}, {20, 4, 1});
      SceneObject& o = s.CreateObject("robot");
      auto& mover = o.AddComponent<CharacterMover>();
      mover.SetCenter({0, 1, 0});
      robot = &o.AddComponent<kits::ThirdPersonController>();
      SceneObject& view = s.CreateObject("view");
      view.AddComponent<Camera>();
      camera = &view.AddComponent<kits::ThirdPersonCamera>();
      camera->SetTarget(&o.GetTransform());
      robot->viewpoint = &view;
      north = &s.CreateObject("north");
    });
  }

  Vector3 Feet() const { return robot->GetTransform().Position(); }

  void HoldKey(const char* key, double seconds) {
    InputState& in = InputState::Current();
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      in.BeginFrame();
      in.PressKey(key);
      ctx.StepFrames(1);
    }
    in.BeginFrame();
    in.ReleaseKey(key);
  }
};

TEST_F(ThirdPerson, WalksAlongTheViewUnderVerticalAndStaysOnTheFloor) {
  ctx.Simulate(0.2);
  EXPECT_TRUE(robot->IsGrounded());
  HoldKey("W", 1.0);
  const Vector3 at = Feet();
  // The axis eases in over a third of a second, then 4 m/s.
  EXPECT_GT(at.z, 2.5f);
  EXPECT_LT(at.z, 4.0f);
  EXPECT_NEAR(at.x, 0.0f, 0.01f);
  EXPECT_NEAR(at.y, 0.0f, 0.05f) << "on the floor, not sunk into it or floating";
  EXPECT_TRUE(robot->IsGrounded());
  EXPECT_NEAR(robot->Velocity().z, 4.0f, 0.1f);
  // The camera follows from behind and above, looking at the robot.
  const Vector3 cam = camera->GetTransform().Position();
  EXPECT_LT(cam.z, at.z - 3.0f);
  EXPECT_GT(cam.y, at.y + 1.0f);
  EXPECT_GT(glm::dot(camera->GetTransform().Forward(), glm::normalize(at - cam)), 0.95f);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(ThirdPerson, JumpsOnceAndLandsBackOnTheFloor) {
  ctx.Simulate(0.2);
  robot->Jump();
  float highest = 0.0f;
  bool leftGround = false;
  for (int i = 0; i < 60; ++i) {
    if (i == 10) robot->Jump();  // in mid-air: no second jump
    ctx.StepFrames(1);
    highest = std::max(highest, Feet().y);
    leftGround = leftGround || !robot->IsGrounded();
  }
  EXPECT_TRUE(leftGround);
  // 7 m/s against 20 m/s^2 peaks at 1.225 m.
  EXPECT_NEAR(highest, 1.225f, 0.1f);
  EXPECT_TRUE(robot->IsGrounded());
  EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(ThirdPerson, EveryTapOfJumpJumpsWhateverFrameItFallsOn) {
  // At 60 frames and 50 steps a second, one frame in six has no physics step.
  InputState& in = InputState::Current();
  ctx.Simulate(0.2);
  for (int offset = 0; offset < 6; ++offset) {
    SCOPED_TRACE(offset);
    ctx.StepFrames(static_cast<std::uint64_t>(offset));
    in.BeginFrame();
    in.PressKey("Space");
    ctx.StepFrames(1);
    in.BeginFrame();
    in.ReleaseKey("Space");
    ctx.Simulate(0.2);
    EXPECT_GT(Feet().y, 0.5f);
    ctx.Simulate(1.0);
    EXPECT_TRUE(robot->IsGrounded());
  }
}

TEST_F(ThirdPerson, StopsAtAWallAndStillRunsAlongIt) {
  ctx.Simulate(0.2);
  robot->SetMoveOverride({0.0f, 1.0f}, true);
  ctx.Simulate(3.0);  // 8 m/s would be 24 m
  EXPECT_NEAR(Feet().z, 9.0f, 0.05f) << "the capsule's face against the wall's";
  EXPECT_TRUE(robot->IsGrounded());
  EXPECT_NEAR(robot->Velocity().z, 0.0f, 0.05f);
  // Pushing diagonally into the wall slides along it (under a fixed view, so the steering
  // does not depend on where the follow camera has got to).
  robot->viewpoint = north;
  robot->SetMoveOverride({1.0f, 1.0f}, false);
  ctx.Simulate(1.0);
  EXPECT_GT(Feet().x, 2.0f);
  EXPECT_NEAR(Feet().z, 9.0f, 0.05f);
  robot->ClearMoveOverride();
  ctx.Simulate(0.5);
  EXPECT_NEAR(glm::length(robot->Velocity()), 0.0f, 0.01f) << "no controls, no motion";
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(ThirdPerson, FallsOffALedgeAndLandsBelow) {
  ctx.LoadScene([this](Scene& s) {
    Box(s, "floor", {0, -0.5f, 0}, {100, 1, 100});
    Box(s, "roof", {0, 2.5f, 0}, {6, 5, 6});
    SceneObject& o = s.CreateObject("robot");
    o.GetTransform().SetPosition({0, 5, 0});
    o.AddComponent<CharacterMover>().SetCenter({0, 1, 0});
    robot = &o.AddComponent<kits::ThirdPersonController>();
  }, 1);
  ctx.Simulate(0.3);
  EXPECT_NEAR(Feet().y, 5.0f, 0.05f) << "stands on the roof";
  robot->SetMoveOverride({0.0f, 1.0f});
  ctx.Simulate(2.0);
  EXPECT_GT(Feet().z, 4.0f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
  EXPECT_TRUE(robot->IsGrounded());
}

TEST_F(ThirdPerson, OnItsOwnAxesTheTurnKeysTurnItAndBackWalksItBackwards) {
  // A character carrying its own camera, like the dino: the view turns with it.
  SceneObject& own = ctx.runtime().Scenes().Active().CreateObject("carried", &robot->GetTransform());
  own.GetTransform().SetLocalPosition({0, 5, -10});
  robot->viewpoint = &own;
  ctx.Simulate(0.2);
  HoldKey("D", 1.0);
  ctx.Simulate(0.5);  // the axis eases back to rest
  // Eased in over a third of a second and out again: most of a second at 120 degrees.
  const float yaw = robot->GetTransform().EulerAngles().y;
  EXPECT_GT(yaw, 90.0f);
  EXPECT_LT(yaw, 135.0f);
  EXPECT_LT(glm::length(Vector2(Feet().x, Feet().z)), 0.01f) << "turned on the spot";
  const Vector3 heading = robot->GetTransform().Forward();
  HoldKey("S", 1.0);
  ctx.Simulate(0.5);
  const Vector3 walked(Feet().x, 0.0f, Feet().z);
  EXPECT_GT(glm::length(walked), 2.0f);
  EXPECT_LT(glm::dot(glm::normalize(walked), heading), -0.99f) << "walked backwards, straight away from its heading";
  EXPECT_NEAR(robot->GetTransform().EulerAngles().y, yaw, 0.01f) << "without turning round";
}

}  // namespace

namespace {

// A crowd walker: no character mover, a navigation agent that leaves its object to the
// controller, on a 40 m floor with a block to its east. Code drives it with a view of its own.
class SurfaceWalker : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  kits::ThirdPersonController* walker = nullptr;
  NavMeshAgent* agent = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& floor = s.CreateObject("floor");
      floor.GetTransform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
      SceneObject& block = s.CreateObject("block");
      block.GetTransform().SetPosition({6, 1, 0});
      block.AddComponent<BoxCollider>().SetSize({2, 2, 8});
      SceneObject& o = s.CreateObject("walker");
      agent = &o.AddComponent<NavMeshAgent>();
      agent->SetUpdatePosition(false);
      walker = &o.AddComponent<kits::ThirdPersonController>();
      walker->inputEnabled = false;
      walker->aimFacesView = true;
    });
  }
  Vector3 At() const { return walker->GetTransform().Position(); }
  float Yaw() const { return walker->GetTransform().EulerAngles().y; }
};

TEST_F(SurfaceWalker, WalksAlongTheViewItIsHandedTurnsToItAndStopsAtTheSurfacesEdge) {
  ASSERT_TRUE(agent->IsOnNavMesh());
  kits::ControlState east;
  east.hasViewYaw = true;
  east.viewYaw = 90.0f;
  east.throttle = 1.0f;
  walker->Drive(east);
  ctx.Simulate(1.0);
  EXPECT_NEAR(At().x, walker->walkSpeed, 0.3f) << "a second at walking speed along +x";
  EXPECT_NEAR(At().z, 0.0f, 0.05f);
  EXPECT_NEAR(At().y, 0.0f, 0.3f) << "on the floor (as near as the surface is baked)";
  EXPECT_NEAR(std::remainder(Yaw() - 90.0f, 360.0f), 0.0f, 1.0f) << "turned to where it walks";
  EXPECT_NEAR(walker->Velocity().x, walker->walkSpeed, 0.3f);
  ctx.Simulate(2.0);
  EXPECT_LT(At().x, 5.0f) << "the block's side is the surface's edge";
  // Aiming north while walking west: it keeps facing north and walks sideways.
  kits::ControlState strafe;
  strafe.hasViewYaw = true;
  strafe.viewYaw = 0.0f;
  strafe.steer = -1.0f;
  strafe.aim = true;
  walker->Drive(strafe);
  const Vector3 from = At();
  ctx.Simulate(1.0);
  EXPECT_LT(At().x, from.x - 3.0f);
  EXPECT_NEAR(At().z, from.z, 0.1f);
  EXPECT_NEAR(std::remainder(Yaw(), 360.0f), 0.0f, 1.0f) << "eyes on the view, not on the walk";
  // Switched off, its agent no longer carries it.
  agent->SetEnabled(false);
  const Vector3 still = At();
  ctx.Simulate(0.5);
  EXPECT_LT(glm::length(At() - still), 1e-4f);
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace

/*
 * Tests when the follow camera locks behind a running robot, when a drag frees it, and when a drag
 * turns the robot itself. Each test builds a Street, which lands the robot and sets it down at a
 * known spot, then steers the robot with a move override and the camera with look input. Time is
 * stepped by hand, so the two-second wait is checked just before and just after it ends. Yaws are
 * compared through Gap, since they wrap round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/camera/CameraLockHandler.h"
#include "game/session/MainManager.h"
#include "kits/control/ControlState.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using session_testing::CityWorld;

namespace {

constexpr int kSurvival = 1;
constexpr int kGunWar = 3;

// The smallest turn between two yaws, from 0 to 180. A plain difference fails across north: for
// 350 and 10 it is 340, which the remainder brings to -20, so the gap is 20.
float Gap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

// The landed city's robot with its follow camera, on open street.
struct Street : CityWorld {
  explicit Street(int mode) : CityWorld({mode, 0}) {
    Land();
    robot().GetTransform().SetPositionAndRotation({0.0f, 0.0f, -60.0f}, engine::Quaternion(1, 0, 0, 0));
    Simulate(0.2);
  }
  SceneObject& robot() { return *Main().CurrentRobot(); }
  kits::ThirdPersonController& walker() { return *robot().GetComponent<kits::ThirdPersonController>(); }
  kits::ThirdPersonCamera& camera() { return *Main().robotCam; }
  float RobotYaw() { return robot().GetTransform().EulerAngles().y; }
  // The look input stays in force for all the frames, and Release hands the camera back; without
  // it the drag would never end and the lock could not return.
  void Drag(float degreesPerFrame, int frames) {
    kits::ControlState look;
    look.lookYaw = degreesPerFrame;
    camera().Drive(look);
    Frames(frames);
    camera().Release();
  }
};

TEST(CameraLock, LocksBehindTheRunningRobotAndFreesWhileDragged) {
  Street city(kSurvival);
  // Steered against a fixed north, the robot runs east: 90 degrees off the view, which the
  // free camera leaves where it is.
  city.walker().viewpoint = &engine::CreateObject("North");
  const float startView = city.camera().Yaw();
  // The override holds through the waits and the drag below until ClearMoveOverride, so the run is
  // never broken.
  city.walker().SetMoveOverride({1.0f, 0.0f}, true);
  city.Simulate(1.9);
  EXPECT_FALSE(city.camera().lockCamera) << "the first lock comes 2 s after the run starts";
  EXPECT_LT(Gap(city.camera().Yaw(), startView), 5.0f);
  city.Simulate(0.2);
  EXPECT_TRUE(city.camera().lockCamera);
  EXPECT_EQ(city.camera().smoothRotation, game::CameraLockHandler::kLockSmoothing);
  city.Simulate(2.5);
  ASSERT_LT(Gap(city.RobotYaw(), 90.0f), 5.0f) << "running east";
  EXPECT_LT(Gap(city.camera().Yaw(), city.RobotYaw()), 10.0f) << "the view swung round behind the robot";

  // A drag frees it at once and turns the view well off the robot's back.
  city.Drag(5.0f, 20);
  EXPECT_FALSE(city.camera().lockCamera);
  EXPECT_EQ(city.camera().smoothRotation, game::CameraLockHandler::kFreeSmoothing);
  const float dragged = city.camera().Yaw();
  // The drag asks for 20 x 5 = 100 degrees from a view at most 10 off the robot's yaw, which
  // leaves at least 90.
  EXPECT_GT(Gap(dragged, city.RobotYaw()), 80.0f);
  // Let go while still running: free for 2 s more, then locked and back behind.
  city.Simulate(1.9);
  EXPECT_FALSE(city.camera().lockCamera);
  EXPECT_LT(Gap(city.camera().Yaw(), dragged), 5.0f) << "nothing pulls the freed view back";
  city.Simulate(0.2);
  EXPECT_TRUE(city.camera().lockCamera);
  city.Simulate(3.0);
  EXPECT_LT(Gap(city.camera().Yaw(), city.RobotYaw()), 10.0f);
  city.walker().ClearMoveOverride();
}

TEST(CameraLock, ADragTurnsAStandingRobotToTheViewButNotInTheGunWar) {
  for (int mode : {kSurvival, kGunWar}) {
    SCOPED_TRACE(mode);
    Street city(mode);
    const float before = city.RobotYaw();
    city.Drag(4.0f, 25);
    city.Frames(2);
    ASSERT_GT(Gap(city.camera().Yaw(), before), 80.0f) << "the view turned";
    if (mode == kGunWar) {
      EXPECT_LT(Gap(city.RobotYaw(), before), 1.0f);
    } else {
      EXPECT_LT(Gap(city.RobotYaw(), city.camera().Yaw()), 10.0f) << "faces where the view looks";
    }
    EXPECT_FALSE(city.camera().lockCamera) << "standing still never locks";
  }
}

}  // namespace

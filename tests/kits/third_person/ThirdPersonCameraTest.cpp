#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// A robot on a 200 m floor at the origin facing +Z, its follow camera behind it, and one UI
// button in the top left corner of the 1280 x 720 screen.
class FollowCamera : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;  // 60 frames a second
  kits::ThirdPersonController* robot = nullptr;
  kits::ThirdPersonCamera* camera = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& floor = s.CreateObject("floor");
      floor.GetTransform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});
      SceneObject& o = s.CreateObject("robot");
      o.AddComponent<CharacterMover>().SetCenter({0, 1, 0});
      robot = &o.AddComponent<kits::ThirdPersonController>();
      SceneObject& view = s.CreateObject("view");
      view.AddComponent<Camera>();
      camera = &view.AddComponent<kits::ThirdPersonCamera>();
      camera->SetTarget(&o.GetTransform());
      robot->viewpoint = &view;
      SceneObject& hud = s.CreateObject("HUD");
      hud.AddComponent<Canvas>();
      SceneObject& button = s.CreateObject("PauseButton", &hud.GetTransform());
      auto& rt = button.AddComponent<RectTransform>();
      rt.SetAnchors({0, 1}, {0, 1});
      rt.SetPivot({0, 1});
      rt.SetSizeDelta({200, 200});
      rt.SetAnchoredPosition({0, 0});
      button.AddComponent<Image>();
      button.AddComponent<Button>();
    });
    ctx.Simulate(0.3);
  }

  void Frame(const std::function<void(InputState&)>& script = {}) {
    InputState& in = InputState::Current();
    in.BeginFrame();
    if (script) script(in);
    ctx.StepFrames(1);
  }
  // Presses a mouse button at `from` (pixels), moves by `by` over ten frames, releases.
  void Drag(Vector2 from, Vector2 by, int button = 1) {
    Frame([&](InputState& in) {
      in.SetPointer(from);
      in.PressPointer(button);
    });
    for (int i = 1; i <= 10; ++i) Frame([&](InputState& in) { in.SetPointer(from + by * (i / 10.0f)); });
    Frame([&](InputState& in) { in.ReleasePointer(button); });
  }
  Vector3 Focus() const { return robot->GetTransform().Position() + Vector3(0, camera->height * 0.6f, 0); }
  float CameraDistance() const { return glm::distance(camera->GetTransform().Position(), Focus()); }
  // The view's heading on the ground plane, degrees.
  float ViewYaw() const {
    const Vector3 f = camera->GetTransform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_F(FollowCamera, AWallBehindTheRobotPullsTheCameraInFrontOfItAndItEasesBackOutWhenClear) {
  EXPECT_NEAR(CameraDistance(), camera->defaultDistance, 0.01f);
  // A wall across the line from the robot to the camera, its near face 2.5 m behind.
  SceneObject& wall = CreateObject("wall");
  wall.GetTransform().SetPosition({0, 2, -3});
  wall.AddComponent<BoxCollider>().SetSize({20, 6, 1});
  Frame();
  EXPECT_GT(camera->GetTransform().Position().z, -2.5f) << "in front of the wall from the first frame";
  EXPECT_LT(CameraDistance(), 3.0f);
  EXPECT_GT(glm::dot(camera->GetTransform().Forward(), glm::normalize(Focus() - camera->GetTransform().Position())),
            0.99f)
      << "still looking at the robot";

  wall.SetActive(false);
  Frame();
  EXPECT_LT(CameraDistance(), camera->defaultDistance - 1.0f) << "eases out, no jump";
  ctx.Simulate(1.0);
  EXPECT_NEAR(CameraDistance(), camera->defaultDistance, 0.01f);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(FollowCamera, DraggingWithAMouseButtonOrTheRightStickOrbitsTheView) {
  struct Case {
    const char* how;
    std::function<void()> input;
    float yaw;  // degrees expected
  };
  InputState& in = InputState::Current();
  const Case cases[] = {
      {"drag right with the right button", [&] { Drag({640, 400}, {100, 0}, 1); }, 25.0f},
      {"drag left with the left button", [&] { Drag({640, 400}, {-60, 0}, 0); }, -15.0f},
      {"right stick right for half a second",
       [&] {
         in.SetGamepadConnected(true);
         for (int i = 0; i < 30; ++i) Frame([](InputState& s) { s.SetGamepadAxis(2, 1.0f); });
         in.SetGamepadAxis(2, 0.0f);
       },
       75.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const float before = ViewYaw();
    c.input();
    Frame();
    EXPECT_NEAR(std::remainder(ViewYaw() - before, 360.0f), c.yaw, 3.0f);
    EXPECT_NEAR(CameraDistance(), camera->defaultDistance, 0.05f) << "orbits about the robot";
  }
  // Moving the mouse with no button held, or dragging from a press on the UI, does not orbit.
  const float before = ViewYaw();
  for (int i = 0; i < 10; ++i) Frame([&](InputState& s) { s.SetPointer({640.0f + 20.0f * i, 400}); });
  Drag({100, 100}, {300, 0}, 0);
  EXPECT_NEAR(std::remainder(ViewYaw() - before, 360.0f), 0.0f, 0.01f);
}

TEST_F(FollowCamera, TheLookSensitivityScalesThePlayersDragButNotALookFromCode) {
  camera->lookSensitivity = 2.0f;
  float before = ViewYaw();
  Drag({640, 400}, {100, 0}, 1);  // 25 degrees at 1
  Frame();
  EXPECT_NEAR(std::remainder(ViewYaw() - before, 360.0f), 50.0f, 3.0f);
  before = camera->Yaw();
  kits::ControlState look;
  look.lookYaw = 10.0f;
  camera->Drive(look);
  Frame();
  camera->Release();
  EXPECT_NEAR(std::remainder(camera->Yaw() - before, 360.0f), 10.0f, 0.01f);
}

TEST_F(FollowCamera, PitchFollowsAVerticalDragAndStaysWithinItsLimits) {
  const float before = camera->Pitch();
  Drag({640, 400}, {0, 40});  // pulling down raises the camera
  EXPECT_NEAR(camera->Pitch(), before + 10.0f, 0.5f);
  Drag({640, 600}, {0, -2000});
  EXPECT_EQ(camera->Pitch(), camera->minPitch);
  EXPECT_GT(camera->GetTransform().Position().y, 0.0f) << "not under the floor";
  Drag({640, 100}, {0, 2000});
  EXPECT_EQ(camera->Pitch(), camera->maxPitch);
}

TEST_F(FollowCamera, HoldingATurnKeyMovesTheRobotButDoesNotSwingTheViewRoundIt) {
  const float before = ViewYaw();
  const Vector3 start = robot->GetTransform().Position();
  for (int i = 0; i < 120; ++i) Frame([](InputState& in) { in.PressKey("D"); });
  Frame([](InputState& in) { in.ReleaseKey("D"); });
  // The robot turned to the view's right and walked there; the view kept its heading and
  // followed it.
  EXPECT_NEAR(std::remainder(ViewYaw() - before, 360.0f), 0.0f, 1.0f);
  EXPECT_GT(robot->GetTransform().Position().x - start.x, 4.0f);
  EXPECT_NEAR(robot->GetTransform().Position().z, start.z, 0.5f) << "a straight line, not a circle";
  EXPECT_NEAR(CameraDistance(), camera->defaultDistance, 0.05f);
}

TEST_F(FollowCamera, ComingBackOnStartsBehindTheTargetWhereverTheViewWasLeft) {
  Drag({640, 400}, {400, 0});  // 100 degrees round
  camera->SetEnabled(false);
  robot->GetTransform().SetEulerAngles({0, 30, 0});  // as when the robot comes back facing the car's way
  Frame();
  camera->SetEnabled(true);
  Frame();
  EXPECT_NEAR(ViewYaw(), 30.0f, 0.5f);
}

TEST_F(FollowCamera, DriftsBackBehindARobotWalkingAwayOnlyOnceThePlayerStopsOrbiting) {
  // Steered along a fixed +Z, so the robot's walking does not depend on the view.
  SceneObject& north = CreateObject("north");
  robot->viewpoint = &north;
  Drag({640, 400}, {160, 0});  // 40 degrees off the robot's heading
  robot->SetMoveOverride({0.0f, 1.0f});
  ctx.Simulate(1.0);
  EXPECT_NEAR(ViewYaw(), 40.0f, 1.0f) << "left where the player put it for a moment";
  ctx.Simulate(4.0);
  EXPECT_NEAR(ViewYaw(), 0.0f, 3.0f) << "then back behind the walking robot";
  // Standing still, an orbit stays.
  robot->ClearMoveOverride();
  ctx.Simulate(0.5);
  Drag({640, 400}, {160, 0});
  ctx.Simulate(4.0);
  EXPECT_NEAR(ViewYaw(), 40.0f, 3.0f);
}

}  // namespace

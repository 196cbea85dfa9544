/*
 * Feeds scripted keys, touches, mouse and gamepad input to the touch controls and checks what the
 * static TouchControls queries answer. The fixture loads a small HUD, and each test then advances
 * it through Frame, which opens an input frame, applies the script and steps the game once.
 * Queries made after Frame therefore see that frame's result. Input stays held until a script
 * releases it, so the steps within a test build on one another and their order matters.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/touch_controls/OnScreenButton.h"
#include "kits/touch_controls/OnScreenJoystick.h"
#include "kits/touch_controls/TouchControls.h"
#include "tests/support/TestContext.h"

using namespace engine;
using kits::TouchControls;

namespace {

// A HUD on a 1280 x 720 screen: a joystick lower left, a fire button lower right ("Fire1",
// key "M"), and a menu button at the top.
class Controls : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;  // 60 frames a second
  // Points at the component on the scene's joystick object, which the last part of the drag test
  // needs to see whether that object is active.
  kits::OnScreenJoystick* stick = nullptr;
  int menuClicks = 0;

  // Anchors and pivot all sit at the lower left, so x and y are the rectangle's lower left corner,
  // with y running up.
  static RectTransform& Place(SceneObject& o, float x, float y, float w, float h) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return rt;
  }

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& hud = s.CreateObject("HUD");
      hud.AddComponent<Canvas>();
      SceneObject& joy = s.CreateObject("Joystick", &hud.GetTransform());
      Place(joy, 0, 0, 200, 200);
      stick = &joy.AddComponent<kits::OnScreenJoystick>();
      SceneObject& fire = s.CreateObject("FireButton", &hud.GetTransform());
      Place(fire, 1000, 0, 200, 200);
      fire.AddComponent<Image>();
      fire.AddComponent<kits::OnScreenButton>("Fire1", "M");
      SceneObject& menu = s.CreateObject("PauseBtn", &hud.GetTransform());
      Place(menu, 600, 600, 100, 100);
      menu.AddComponent<Image>();
      menu.AddComponent<Button>().AddListener([this] { ++menuClicks; });
    });
  }

  // The script runs after BeginFrame and before the step, so a press or release belongs to the
  // frame being stepped. With no script the frame only passes time, and whatever was held stays
  // held.
  void Frame(const std::function<void(InputState&)>& script = {}) {
    InputState& in = InputState::Current();
    in.BeginFrame();
    if (script) script(in);
    ctx.StepFrames(1);
  }
  // Input positions count y down from the top of the 720 high screen while the layout counts up,
  // so layout y 100 becomes 620.
  static Vector2 Screen(float x, float y) { return {x, 720.0f - y}; }
};

TEST_F(Controls, AxesFollowAScriptedKeyPress) {
  Frame([](InputState& in) { in.PressKey("D"); });
  EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.05f, 1e-4f);  // 3 units a second
  // Ten frames held in all: 10 x 0.05 = 0.5.
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.5f, 1e-4f);
  // Thirty more steps would add 1.5 and reach 2.0, so an exact 1 shows the axis is capped.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);

  // Reversing snaps through zero; releasing falls back to rest, at any time scale.
  Time::SetTimeScale(0.0f);
  // Easing alone would only bring 1.0 down to 0.95; starting again from zero gives -0.05 within
  // this one frame.
  Frame([](InputState& in) {
    in.ReleaseKey("D");
    in.PressKey("Left Arrow");
  });
  EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), -0.05f, 1e-4f);
  // These frames take the axis from -0.05 to -0.15 with the time scale at zero, so its easing does
  // not run on scaled time.
  Frame();
  Frame();
  Frame([](InputState& in) { in.ReleaseKey("Left Arrow"); });
  EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), -0.1f, 1e-4f);  // -0.15, then back by 0.05
  // Two steps are enough to get from -0.1 to zero; the other three check that it rests there and
  // does not overshoot.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
}

TEST_F(Controls, KeyDownHeldAndUpLastOneFrameEach) {
  struct Case {
    const char* step;
    bool press, release, down, held, up;
  };
  // The rows are consecutive frames of one key press, so their order matters: "hold" sends no
  // input and relies on the press before it. In the release frame the key already reads as not
  // held.
  const Case cases[] = {
      {"press", true, false, true, true, false},
      {"hold", false, false, false, true, false},
      {"release", false, true, false, false, true},
      {"idle", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    Frame([&](InputState& in) {
      if (c.press) in.PressKey("T");
      if (c.release) in.ReleaseKey("T");
    });
    EXPECT_EQ(TouchControls::GetKeyDown("T"), c.down) << c.step;
    EXPECT_EQ(TouchControls::GetKey("T"), c.held) << c.step;
    EXPECT_EQ(TouchControls::GetKeyUp("T"), c.up) << c.step;
  }
}

TEST_F(Controls, OnScreenButtonFeedsItsButtonAndKey) {
  // The two flags mark the touch's first and last frame, and 7 is the finger's id. The point is
  // the middle of the fire button, which spans x 1000 to 1200 and y 0 to 200.
  Frame([](InputState& in) { in.SetTouches({{7, Screen(1100, 100), true, false}}); });
  EXPECT_TRUE(TouchControls::GetButton("Fire1"));
  EXPECT_TRUE(TouchControls::GetButtonDown("Fire1"));
  EXPECT_TRUE(TouchControls::GetKeyDown("M"));
  // No touch is sent here, yet the finger still counts as down: held stays true while the "down"
  // edge is gone.
  Frame();
  EXPECT_TRUE(TouchControls::GetButton("Fire1"));
  EXPECT_FALSE(TouchControls::GetButtonDown("Fire1"));
  EXPECT_TRUE(TouchControls::GetKey("M"));
  Frame([](InputState& in) { in.SetTouches({{7, Screen(1100, 100), false, true}}); });
  EXPECT_FALSE(TouchControls::GetButton("Fire1"));
  EXPECT_TRUE(TouchControls::GetButtonUp("Fire1"));
  EXPECT_TRUE(TouchControls::GetKeyUp("M"));
}

TEST_F(Controls, JoystickDragFeedsTheAxesAndCanBeHidden) {
  // The press lands in the middle of the 200 wide joystick, so there is no deflection yet.
  Frame([](InputState& in) { in.SetTouches({{1, Screen(100, 100), true, false}}); });
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  // 50 units to the right gives 0.5, so full deflection is 100 units, half the joystick's width.
  Frame([](InputState& in) { in.SetTouches({{1, Screen(150, 100), false, false}}); });
  EXPECT_NEAR(TouchControls::GetAxisRaw("Horizontal"), 0.5f, 1e-4f);
  Frame([](InputState& in) { in.SetTouches({{1, Screen(100, 900), false, false}}); });  // far past the top
  EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 1.0f, 1e-4f);
  // From 0.5 to zero in a single frame: the stick's value is not eased at 0.05 a frame as a key's
  // is.
  EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.0f, 1e-4f);
  // A second finger fires at the same time.
  Frame([](InputState& in) {
    in.SetTouches({{1, Screen(100, 900), false, false}, {2, Screen(1100, 100), true, false}});
  });
  EXPECT_TRUE(TouchControls::GetButton("Fire1"));
  EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 1.0f, 1e-4f);
  // Lifting the finger recentres the stick at once, from 1 to exactly 0.
  Frame([](InputState& in) { in.SetTouches({{1, Screen(100, 900), false, true}, {2, Screen(1100, 100), false, true}}); });
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);

  TouchControls::ShowJoystick(false);
  EXPECT_FALSE(stick->Owner().IsActiveSelf());
  TouchControls::ShowJoystick(true);
  EXPECT_TRUE(stick->Owner().IsActiveSelf());
}

TEST_F(Controls, MouseFiresOnlyWhenThePressIsNotOnTheUi) {
  Frame([](InputState& in) {
    // Inside the menu button, which spans 600 to 700 both ways, so the press belongs to the UI and
    // must not fire.
    in.SetPointer(Screen(650, 650));
    in.PressPointer(0);
  });
  EXPECT_FALSE(TouchControls::GetButton("Fire1"));
  Frame([](InputState& in) { in.ReleasePointer(0); });
  EXPECT_EQ(menuClicks, 1);
  Frame([](InputState& in) {
    // Clear of all three controls, so the same mouse button now counts as "Fire1".
    in.SetPointer(Screen(640, 300));
    in.PressPointer(0);
  });
  EXPECT_TRUE(TouchControls::GetButtonDown("Fire1"));
  // The pointer moves 20 right and 10 down, and the axes read 2 and -1: a tenth of the distance,
  // with up positive.
  Frame([](InputState& in) { in.SetPointer(Screen(660, 290)); });
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), -1.0f);
}

TEST_F(Controls, GamepadSticksHaveADeadZoneAndCursorCanHide) {
  Frame([](InputState& in) {
    in.SetGamepadConnected(true);
    // 0.1 falls inside the dead zone and reads as exactly zero, while -0.8 on the other axis comes
    // through in full, neither rescaled nor eased.
    in.SetGamepadAxis(0, 0.1f);
    in.SetGamepadAxis(1, -0.8f);
  });
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -0.8f);
  Frame([](InputState& in) { in.PressKey("Gamepad North"); });
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));

  TouchControls::SetCursorVisible(false);
  EXPECT_FALSE(InputState::Current().CursorVisible());
  EXPECT_FALSE(TouchControls::IsCursorVisible());
}

}  // namespace

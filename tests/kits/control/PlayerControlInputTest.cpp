/*
 * Feeds scripted key, gamepad, touch and mouse frames through the input state and compares the
 * resulting control state with an expected one. A case is a list of scripts, one per frame; Play
 * runs them against a freshly built HUD and reads the player's input after the last, and
 * ExpectSame compares the fields. Because only the last frame is read, the number of frames
 * decides how far an eased axis has moved and whether a press still counts as new.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/control/PlayerControlInput.h"
#include "kits/touch_controls/OnScreenButton.h"
#include "kits/touch_controls/OnScreenJoystick.h"
#include "tests/support/TestContext.h"

using namespace engine;
using kits::ControlState;

namespace {

using Script = std::function<void(InputState&)>;

// Anchors and pivot are all at the lower left, so x and y place the object's lower left corner,
// measured up from the parent's.
RectTransform& Place(SceneObject& o, float x, float y, float w, float h) {
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta({w, h});
  rt.SetAnchoredPosition({x, y});
  return rt;
}

// Turns a HUD point, with y up, into a pointer position, with y down, on the 720 high screen:
// (100, 100) becomes (100, 620).
Vector2 Screen(float x, float y) { return {x, 720.0f - y}; }

// Plays the frames on a 1280 x 720 HUD (a stick lower left, an on-screen "Jump" button lower
// right, a panel at the top) at 60 frames a second, and says what the player's input wrote on
// the last one.
ControlState Play(const std::vector<Script>& frames) {
  testing_support::TestContext ctx;
  ctx.LoadScene([](Scene& s) {
    SceneObject& hud = s.CreateObject("HUD");
    hud.AddComponent<Canvas>();
    SceneObject& stick = s.CreateObject("Joystick", &hud.GetTransform());
    // The stick's centre is (100, 100), where the stick case puts its finger down. Moving 50 right
    // covers half of the 100 to the edge, hence steer 0.5.
    Place(stick, 0, 0, 200, 200);
    stick.AddComponent<kits::OnScreenJoystick>();
    SceneObject& jump = s.CreateObject("JumpButton", &hud.GetTransform());
    Place(jump, 1000, 0, 200, 200);
    jump.AddComponent<Image>();
    jump.AddComponent<kits::OnScreenButton>("Jump");
    SceneObject& panel = s.CreateObject("Panel", &hud.GetTransform());
    Place(panel, 0, 520, 1280, 200);
    panel.AddComponent<Image>();
  });
  InputState& in = InputState::Current();
  for (const Script& frame : frames) {
    // The order matters: open the input frame, let the script write its events into it, then step
    // the scene so that it sees them.
    in.BeginFrame();
    frame(in);
    ctx.StepFrames(1);
  }
  return kits::PlayerControlInput::Player().Read();
}

// Presses the key again on each frame; repeating it while it is down is not a new press, as the
// held Space case expects with jumpPressed left false.
std::vector<Script> Hold(const char* key, int frames) {
  return std::vector<Script>(frames, [key](InputState& in) { in.PressKey(key); });
}

// Fields a case leaves out of want keep their defaults and are compared too, so an input that also
// sets something unexpected fails.
void ExpectSame(const ControlState& got, const ControlState& want, const char* what) {
  EXPECT_NEAR(got.throttle, want.throttle, 1e-4f) << what;
  EXPECT_NEAR(got.steer, want.steer, 1e-4f) << what;
  EXPECT_EQ(got.steerHeld, want.steerHeld) << what;
  EXPECT_EQ(got.handbrake, want.handbrake) << what;
  EXPECT_EQ(got.jump, want.jump) << what;
  EXPECT_EQ(got.jumpPressed, want.jumpPressed) << what;
  EXPECT_EQ(got.run, want.run) << what;
  EXPECT_NEAR(got.climb, want.climb, 1e-4f) << what;
  EXPECT_EQ(got.cruise, want.cruise) << what;
  EXPECT_EQ(got.fire, want.fire) << what;
  EXPECT_EQ(got.aim, want.aim) << what;
  EXPECT_NEAR(got.lookYaw, want.lookYaw, 1e-3f) << what;
  EXPECT_NEAR(got.lookPitch, want.lookPitch, 1e-3f) << what;
}

TEST(PlayerControlInput, MapsKeysGamepadTouchAndMouseIntoTheControlState) {
  const auto press = [](const char* key) { return [key](InputState& in) { in.PressKey(key); }; };
  const auto release = [](const char* key) { return [key](InputState& in) { in.ReleaseKey(key); }; };
  struct Case {
    const char* what;
    std::vector<Script> frames;
    ControlState want;
  };
  // The axis moves 0.05 a frame: six frames of D reach 0.30, and the frame that releases it eases
  // back to 0.25. Steer is then still nonzero while steerHeld is already false.
  std::vector<Script> dOnceThenLetGo = Hold("D", 6);
  dOnceThenLetGo.push_back(release("D"));
  std::vector<Script> spaceHeld = Hold("Space", 2);
  const Case cases[] = {
      {"nothing pressed", {[](InputState&) {}}, {}},
      {"W held a second: full throttle", Hold("W", 60), {.throttle = 1.0f}},
      {"Down Arrow one frame: the axis eases in", {press("Down Arrow")}, {.throttle = -0.05f}},
      {"D one frame: the turn is held at once", {press("D")}, {.steer = 0.05f, .steerHeld = true}},
      {"D let go: easing off, no longer held", dOnceThenLetGo, {.steer = 0.25f}},
      {"Space went down: jump, handbrake, climb",
       {press("Space")},
       {.handbrake = true, .jump = true, .jumpPressed = true, .climb = 1.0f}},
      {"Space held on: the press is over", spaceHeld, {.handbrake = true, .jump = true, .climb = 1.0f}},
      {"Left Shift: run and sink", {press("Left Shift")}, {.run = true, .climb = -1.0f}},
      {"Left Ctrl: fire and cruise", {press("Left Ctrl")}, {.cruise = true, .fire = true}},
      {"Left Alt: aim", {press("Left Alt")}, {.aim = true}},
      {"gamepad: left stick, right stick look, North jumps",
       {[](InputState& in) {
         // Axis 0 is swallowed by the dead zone, so steer stays 0. Full deflection on axis 2 turns
         // 150 degrees a second, 2.5 in this one frame; half on axis 3 gives -1.25, negative pitch
         // being up.
         in.SetGamepadConnected(true);
         in.SetGamepadAxis(0, 0.1f);  // inside the dead zone
         in.SetGamepadAxis(1, -0.8f);
         in.SetGamepadAxis(2, 1.0f);
         in.SetGamepadAxis(3, 0.5f);  // up: the view tilts up
         in.PressKey("Gamepad North");
       }},
       {.throttle = -0.8f, .handbrake = true, .jump = true, .jumpPressed = true, .climb = 1.0f,
        .lookYaw = 150.0f / 60.0f, .lookPitch = -0.5f * 150.0f / 60.0f}},
      {"on-screen stick dragged half right",
       {[](InputState& in) { in.SetTouches({{1, Screen(100, 100), true, false}}); },
        [](InputState& in) { in.SetTouches({{1, Screen(150, 100), false, false}}); }},
       {.steer = 0.5f, .steerHeld = true}},
      {"on-screen Jump button",
       {[](InputState& in) { in.SetTouches({{2, Screen(1100, 100), true, false}}); }},
       {.handbrake = true, .jump = true, .jumpPressed = true, .climb = 1.0f}},
      {"mouse held and dragged up and right: look, fire, swipe climb",
       {[](InputState& in) {
          // The pointer goes from (640, 420) to (660, 410) in screen terms, 20 right and 10 up. At
          // a quarter of a degree per pixel that is yaw 5 and pitch -2.5, and the same upward
          // swipe gives the climb of 0.5.
          in.SetPointer(Screen(640, 300));
          in.PressPointer(0);
        },
        [](InputState& in) { in.SetPointer(Screen(660, 310)); }},
       {.climb = 0.5f, .cruise = true, .fire = true, .lookYaw = 5.0f, .lookPitch = -2.5f}},
      {"a drag begun on the UI neither looks nor fires",
       {[](InputState& in) {
          // HUD height 650 is inside the panel, which spans 520 to 720. The drag then leaves the
          // panel, so the case shows that where the press began decides, not where the pointer is
          // now.
          in.SetPointer(Screen(640, 650));
          in.PressPointer(0);
        },
        [](InputState& in) { in.SetPointer(Screen(700, 300)); }},
       {}},
  };
  for (const Case& c : cases) ExpectSame(Play(c.frames), c.want, c.what);
}

}  // namespace

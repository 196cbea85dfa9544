/*
 * Runs a small asset of keyboard, gamepad and mouse bindings through made-up input frames and
 * checks what its actions read and which callbacks they raise. A test that needs input enables a
 * freshly parsed asset, then for each frame fills an InputState with Feed, calls Update with it
 * and only then questions the actions. That order matters, since presses, releases and pointer
 * movement are judged between one update and the next. The last test uses no input and checks that
 * the asset comes back the same from its own JSON.
 */
#include "kits/input_actions/InputAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "kits/input_actions/InputActionAsset.h"

namespace {

using kits::InputAction;
using kits::InputActionAsset;

// The two ways a move is bound: WASD as a digital composite and the left stick as an analog
// one (mode 2), plus a jump on Space or the gamepad's south button.
constexpr const char* kAsset = R"({"name": "Pilot", "maps": [{"name": "Character Controls", "actions": [
  {"name": "Move", "type": "PassThrough", "bindings": [
    {"composite": "2DVector"},
    {"part": "up", "path": "<Keyboard>/w", "groups": "MouseKeyboard"},
    {"part": "down", "path": "<Keyboard>/s", "groups": "MouseKeyboard"},
    {"part": "left", "path": "<Keyboard>/a", "groups": "MouseKeyboard"},
    {"part": "right", "path": "<Keyboard>/d", "groups": "MouseKeyboard"},
    {"composite": "2DVector", "mode": 2},
    {"part": "up", "path": "<Gamepad>/leftStick/up", "groups": "Gamepad"},
    {"part": "down", "path": "<Gamepad>/leftStick/down", "groups": "Gamepad"},
    {"part": "left", "path": "<Gamepad>/leftStick/left", "groups": "Gamepad"},
    {"part": "right", "path": "<Gamepad>/leftStick/right", "groups": "Gamepad"}]},
  {"name": "Jump", "type": "Button", "bindings": [
    {"path": "<Keyboard>/space", "groups": "MouseKeyboard"}, {"path": "<Gamepad>/buttonSouth", "groups": "Gamepad"}]},
  {"name": "Delta", "type": "Value", "initialStateCheck": true, "bindings": [{"path": "<Mouse>/delta"}]},
  {"name": "Fire", "type": "Button", "bindings": [{"path": "<Gamepad>/rightTrigger"}]}]}]})";

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// failed parse is reported with the parser's message and yields an empty asset.
InputActionAsset Pilot() {
  std::string error;
  auto asset = InputActionAsset::Parse(kAsset, "Pilot", &error);
  EXPECT_TRUE(asset.has_value()) << error;
  return asset ? std::move(*asset) : InputActionAsset();
}

// The full state of the devices for one frame, not a change from the frame before: a key left out
// of `keys` is up. The defaults mean no pad and a centred stick.
struct Frame {
  std::vector<std::string> keys;
  bool pad = false;
  float leftX = 0.0f, leftY = 0.0f;
};

// Releases first and presses after, so only the keys in `f` end up down. A key a new test presses
// must join this list, or it stays down in later frames. A key held over two frames is released
// and pressed again here, and the actions must still see it as held.
void Feed(engine::InputState& in, const Frame& f) {
  in.BeginFrame();
  for (const char* k : {"W", "A", "S", "D", "Space", "Gamepad South", "Gamepad a", "Gamepad righttrigger"}) {
    in.ReleaseKey(k);
  }
  for (const std::string& k : f.keys) in.PressKey(k);
  in.SetGamepadConnected(f.pad);
  in.SetGamepadAxis(0, f.leftX);
  in.SetGamepadAxis(1, f.leftY);
}

// W with D gives 1/sqrt(2), about 0.7071, on each axis. The stick's 0.525 is expected as 0.5, so
// its range is rescaled past the dead zone, not passed on raw. With S against that half stick the
// result is (0, -1), so the stronger composite is taken whole and the two are not added.
TEST(InputActionTest, CompositeAndGamepadMovesReadAsTheirModeSays) {
  struct Case {
    const char* what;
    Frame frame;
    float x, y;
  } cases[] = {
      {"W alone is straight ahead at full", {{"W"}}, 0.0f, 1.0f},
      {"W and D together stay at unit length", {{"W", "D"}}, 0.70710677f, 0.70710677f},
      {"A and D cancel", {{"A", "D"}}, 0.0f, 0.0f},
      {"a stick inside its dead zone reads nothing", {{}, true, 0.1f, 0.0f}, 0.0f, 0.0f},
      {"a stick past its rim reads full", {{}, true, 0.0f, -1.0f}, 0.0f, -1.0f},
      // Analog mode keeps the part values: half way (past the dead zone) reads under one.
      {"half a stick reads part way", {{}, true, 0.525f, 0.0f}, 0.5f, 0.0f},
      {"a stick of a disconnected pad reads nothing", {{}, false, 1.0f, 1.0f}, 0.0f, 0.0f},
      {"the larger of keys and stick wins", {{"S"}, true, 0.525f, 0.0f}, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    // A new asset and a new InputState for each case keep held keys and stick positions from
    // reaching the next one.
    InputActionAsset asset = Pilot();
    asset.Enable();
    engine::InputState in;
    Feed(in, c.frame);
    asset.Update(in);
    engine::Vector2 v = asset.FindAction("Character Controls", "Move")->ReadVector2();
    EXPECT_NEAR(v.x, c.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, c.y, 1e-4f) << c.what;
  }
}

TEST(InputActionTest, ButtonsReportPressHoldAndReleaseFromEitherDevice) {
  // The window front end names the south button "Gamepad a", the bots "Gamepad South".
  for (const char* south : {"Gamepad South", "Gamepad a", "Space"}) {
    InputActionAsset asset = Pilot();
    asset.Enable();
    InputAction& jump = *asset.FindAction("Character Controls", "Jump");
    std::vector<std::string> phases;
    jump.OnStarted([&](InputAction&) { phases.push_back("started"); });
    jump.OnPerformed([&](InputAction&) { phases.push_back("performed"); });
    jump.OnCanceled([&](InputAction&) { phases.push_back("canceled"); });
    engine::InputState in;
    Feed(in, {{south}, true});
    asset.Update(in);
    EXPECT_TRUE(jump.WasPressedThisFrame()) << south;
    Feed(in, {{south}, true});
    asset.Update(in);
    EXPECT_TRUE(jump.IsPressed()) << south;
    EXPECT_FALSE(jump.WasPressedThisFrame()) << south;
    Feed(in, {{}, true});
    asset.Update(in);
    EXPECT_TRUE(jump.WasReleasedThisFrame()) << south;
    EXPECT_FALSE(jump.IsPressed()) << south;
    // The exact list also shows that the held frame in the middle repeated none of the phases.
    EXPECT_EQ(phases, (std::vector<std::string>{"started", "performed", "canceled"})) << south;
  }
}

TEST(InputActionTest, TriggerAndMouseDeltaReadTheirDirection) {
  InputActionAsset asset = Pilot();
  asset.Enable();
  engine::InputState in;
  Feed(in, {{"Gamepad righttrigger"}, true});
  // The delta needs a position to start from, so this first frame only places the pointer. The
  // next one gives 110 - 100 = 10 across and 100 - 90 = 10 up.
  in.SetPointer(engine::Vector2(100.0f, 100.0f));
  asset.Update(in);
  Feed(in, {{"Gamepad righttrigger"}, true});
  in.SetPointer(engine::Vector2(110.0f, 90.0f));  // right and up on screen
  asset.Update(in);
  EXPECT_TRUE(asset.FindAction("Character Controls", "Fire")->IsPressed());
  engine::Vector2 d = asset.FindAction("Character Controls", "Delta")->ReadVector2();
  EXPECT_FLOAT_EQ(d.x, 10.0f);
  EXPECT_FLOAT_EQ(d.y, 10.0f);  // up is positive, though the pointer's pixels count down
}

TEST(InputActionTest, DisabledMapReadsAndRaisesNothing) {
  InputActionAsset asset = Pilot();
  asset.Enable();
  InputAction& jump = *asset.FindAction("Character Controls", "Jump");
  InputAction& move = *asset.FindAction("Character Controls", "Move");
  int canceled = 0, performed = 0;
  jump.OnCanceled([&](InputAction&) { ++canceled; });
  jump.OnPerformed([&](InputAction&) { ++performed; });
  engine::InputState in;
  Feed(in, {{"Space", "W"}});
  asset.Update(in);
  ASSERT_TRUE(jump.IsPressed());
  ASSERT_EQ(performed, 1);

  // No update follows before the count is checked, so the cancel has to be raised inside Disable
  // itself.
  asset.FindMap("Character Controls")->Disable();
  EXPECT_EQ(canceled, 1);  // a held button is let go by the disable
  // Space is down in frames 0 and 2 but up in frame 1, so frame 2 holds a real new press, and
  // `performed` must stay at 1 through it.
  for (int frame = 0; frame < 3; ++frame) {
    Feed(in, {frame == 1 ? std::vector<std::string>{"W"} : std::vector<std::string>{"Space", "W"}});
    asset.Update(in);
    EXPECT_FALSE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressedThisFrame());
    EXPECT_EQ(move.ReadVector2().y, 0.0f);
  }
  EXPECT_EQ(performed, 1);

  // Enabled again with Space still held, the jump waits for a new press.
  Feed(in, {{"Space"}});
  // This Enable is given the current input, in which Space is already down, so the update after it
  // must not take that key for a new press.
  asset.Enable(in);
  asset.Update(in);
  EXPECT_FALSE(jump.WasPressedThisFrame());
  EXPECT_EQ(performed, 1);
}

TEST(InputActionTest, AssetSurvivesItsOwnFileForm) {
  InputActionAsset asset = Pilot();
  std::string error;
  auto again = InputActionAsset::Parse(asset.ToJson(), "Pilot", &error);
  ASSERT_TRUE(again.has_value()) << error;
  // Equal text alone would miss a field dropped by both writes, hence the look at single bindings
  // below.
  EXPECT_EQ(again->ToJson(), asset.ToJson());
  const auto& bindings = again->FindAction("Character Controls", "Move")->Bindings();
  // The list is flat: each composite's header comes before its four parts, so 2 headers and 8
  // parts make 10. Index 5 is the stick's header, which carries the mode, and 6 is its "up" part.
  ASSERT_EQ(bindings.size(), 10u);
  EXPECT_EQ(bindings[5].mode, 2);
  EXPECT_EQ(bindings[6].part, "up");
  EXPECT_TRUE(bindings[6].InGroup("Gamepad"));
}

}  // namespace

/*
 * Feeds simulated mouse, touch, keyboard and gamepad input to the UI and checks which control
 * reacts. Most tests write into the current InputState after BeginFrame, then step one frame so
 * that the UI acts on it, and only then look at the results; clicks by name go straight to
 * UiSystem and need no frame. Each test starts from the same two overlapping buttons, whose
 * listeners bump counters. These counters run on through a test, so every expected number includes
 * the clicks before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPanel.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using namespace ui_test;

namespace {

// The buttons overlap in (220,120)-(300,180). That gives the tests three kinds of point: (250,150)
// lies in both, (120,110) only in `back`, (350,190) only in `front`.
class UiInput : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  Button* back = nullptr;   // (100,100)-(300,180)
  Button* front = nullptr;  // (220,120)-(420,200): a later sibling, drawn over `back`
  int backClicks = 0;
  int frontClicks = 0;

  // The pointers are set inside the load callback, so the listeners can be added only after
  // LoadScene has run it. A test that removes these listeners stops the counting as well.
  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& canvas = MakeCanvas(s, "Canvas");
      back = &MakeButton(canvas, "Back", 100, 100);
      front = &MakeButton(canvas, "Front", 220, 120);
    });
    back->AddListener([this] { ++backClicks; });
    front->AddListener([this] { ++frontClicks; });
    ctx.StepFrames(1);
  }
};

TEST_F(UiInput, ClickGoesToTopmostElementOnly) {
  ClickAt(ctx, 250, 150);  // overlap
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  ClickAt(ctx, 120, 110);  // back only
  EXPECT_EQ(backClicks, 1);
  ClickAt(ctx, 600, 600);  // nothing
  // One click each so far: the click on empty space added nothing.
  EXPECT_EQ(frontClicks + backClicks, 2);
}

TEST_F(UiInput, NonInteractableOnTopBlocksAndDoesNothing) {
  front->SetInteractable(false);
  // A button that cannot be used still takes the hit, so the click is swallowed instead of falling
  // through to `back`.
  ClickAt(ctx, 250, 150);
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(backClicks, 0);
  // A hidden control no longer blocks.
  front->Owner().SetActive(false);
  ClickAt(ctx, 250, 150);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(UiInput, PlainImageOnTopBlocksButLabelInsideButtonPassesThrough) {
  SceneObject& label = ActiveScene().CreateObject("Label", &back->GetTransform());
  // The text lies over its button, yet it does not take the click: the button around it does.
  label.AddComponent<Text>("Go");  // no rect: fills the button
  ClickAt(ctx, 120, 110);
  EXPECT_EQ(backClicks, 1);

  // The parent is the canvas itself, so the cover becomes a sibling of both buttons, created after
  // them and therefore on top.
  SceneObject& cover = ActiveScene().CreateObject("Cover", &back->Owner().GetTransform().Parent()->Owner().GetTransform());
  Place(cover, 0, 0, 1280, 720);
  // Half transparent and without any control, but it still stops the click.
  cover.AddComponent<Image>(Vector4(0, 0, 0, 0.5f));
  ClickAt(ctx, 120, 110);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(UiInput, HigherCanvasSortOrderIsOnTopWhateverTheHierarchyOrder) {
  // Built before the first canvas's buttons in hierarchy terms would not matter: sort order wins.
  SceneObject& low = MakeCanvas(ActiveScene(), "Low", -5);
  int lowClicks = 0;
  // Same place as Front, so at (250,150) only the sort order can decide between the two.
  MakeButton(low, "LowButton", 220, 120).AddListener([&] { ++lowClicks; });
  ClickAt(ctx, 250, 150);
  EXPECT_EQ(lowClicks, 0);
  EXPECT_EQ(frontClicks, 1);

  SceneObject& high = MakeCanvas(ActiveScene(), "High", 5);
  int highClicks = 0;
  MakeButton(high, "HighButton", 220, 120).AddListener([&] { ++highClicks; });
  // Four buttons now share this point: Back, Front, LowButton and HighButton.
  ClickAt(ctx, 250, 150);
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(frontClicks, 1);
  // A disabled canvas hides its controls without deactivating them.
  high.GetComponent<Canvas>()->SetEnabled(false);
  // With High out of the way the click reaches Front again, taking its count from 1 to 2.
  ClickAt(ctx, 250, 150);
  EXPECT_EQ(frontClicks, 2);
}

// Press and release are fed in separate frames here, so the pressed state can be seen between them
// and the pointer can move away before the release.
TEST_F(UiInput, ReleaseElsewhereIsNoClick) {
  InputState& in = InputState::Current();
  in.BeginFrame();
  in.SetPointer(Screen(120, 110));
  in.PressPointer(0);
  ctx.StepFrames(1);
  EXPECT_TRUE(back->IsPressed());
  EXPECT_TRUE(UiSystem::Current().IsPointerOverUi());
  in.BeginFrame();
  in.SetPointer(Screen(700, 500));
  in.ReleasePointer(0);
  ctx.StepFrames(1);
  // The release at (700,500) is outside the button: it ends the press without counting as a click.
  EXPECT_EQ(backClicks, 0);
  EXPECT_FALSE(back->IsPressed());
}

TEST_F(UiInput, TouchesPressTwoControlsAtOnce) {
  InputState& in = InputState::Current();
  in.BeginFrame();
  // Each touch is an id, a position and two flags: the first is set in the frame the finger lands,
  // the second in the frame it lifts.
  in.SetTouches({{1, Screen(120, 110), true, false}, {2, Screen(350, 190), true, false}});
  ctx.StepFrames(1);
  EXPECT_TRUE(back->IsPressed());
  EXPECT_TRUE(front->IsPressed());
  in.BeginFrame();
  // The ids match those of the landing frame, and each finger lifts inside the button it pressed,
  // so both presses end as clicks.
  in.SetTouches({{1, Screen(120, 110), false, true}, {2, Screen(350, 190), false, true}});
  ctx.StepFrames(1);
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiInput, PointerEnterFiresOnHover) {
  int entered = 0;
  int exited = 0;
  back->PointerEnter().Subscribe([&] { ++entered; });
  back->PointerExit().Subscribe([&] { ++exited; });
  InputState& in = InputState::Current();
  // 120 and 130 are both inside `back`, so the second frame must not enter again; 700 is outside
  // and gives the one exit.
  for (float x : {120.0f, 130.0f, 700.0f}) {
    in.BeginFrame();
    in.SetPointer(Screen(x, 110));
    ctx.StepFrames(1);
  }
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exited, 1);
}

TEST_F(UiInput, ClickByNameHonoursVisibilityInteractableAndCover) {
  UiSystem& ui = UiSystem::Current();
  EXPECT_EQ(ui.TryClickByName("Nobody"), UiSystem::ClickResult::NotFound);
  // No frame is stepped: the click has already reached the listener when the call returns.
  EXPECT_EQ(ui.TryClickByName("Back"), UiSystem::ClickResult::Clicked);
  EXPECT_EQ(backClicks, 1);

  back->SetInteractable(false);
  // ClickByName gives only yes or no; TryClickByName tells why a click was refused.
  EXPECT_FALSE(ui.ClickByName("Back"));
  EXPECT_EQ(ui.TryClickByName("Back"), UiSystem::ClickResult::NotInteractable);
  back->SetInteractable(true);

  // Centre of Back (200,140) lies under Front.
  back->Owner().GetComponent<RectTransform>()->SetAnchoredPosition({150, 110});
  // Moved to (150,110), Back spans (150,110)-(350,190). Its centre is now (250,150), inside Front,
  // and a click by name counts as covered when another control lies over that centre.
  EXPECT_EQ(ui.TryClickByName("Back"), UiSystem::ClickResult::Covered);
  // Back to the old place, where the centre is clear of Front, so the next refusal can come only
  // from the object being inactive.
  back->Owner().GetComponent<RectTransform>()->SetAnchoredPosition({100, 100});

  back->Owner().SetActive(false);
  EXPECT_EQ(ui.TryClickByName("Back"), UiSystem::ClickResult::Hidden);
  // Still the one click from the start: none of the refused attempts reached the listener.
  EXPECT_EQ(backClicks, 1);

  // Of two controls with one name, the one that can be clicked is.
  SceneObject& other = MakeCanvas(ActiveScene(), "Other");
  int otherClicks = 0;
  // The first Back is still inactive, so the search has to pass over it and go on to this one.
  MakeButton(other, "Back", 800, 400).AddListener([&] { ++otherClicks; });
  EXPECT_TRUE(ui.ClickByName("Back"));
  EXPECT_EQ(otherClicks, 1);
}

// Clicks by name look through the switched-on controls of every kind, never the scene.
TEST_F(UiInput, ControlsOfEveryKindAreFoundByNameOnceEachWhileSwitchedOn) {
  UiSystem& ui = UiSystem::Current();
  SceneObject& canvas = back->Owner().GetTransform().Parent()->Owner();
  SceneObject& switchObject = ActiveScene().CreateObject("Switch", &canvas.GetTransform());
  // Clear of both buttons, so the clicks by name below are not refused as covered.
  Place(switchObject, 500, 300, 100, 60);
  switchObject.AddComponent<Image>(Vector4(1.0f));
  auto& toggle = switchObject.AddComponent<Toggle>();
  SceneObject& plain = ActiveScene().CreateObject("Plain", &canvas.GetTransform());
  Place(plain, 900, 600, 10, 10);
  auto& selectable = plain.AddComponent<Selectable>();

  // The registry is asked for the base type and must also hand out the derived controls. A count
  // of exactly 1 catches a control that is missing as well as one listed twice, for instance under
  // both its own type and the base.
  const std::vector<Selectable*> all = Registered<Selectable>();
  for (Selectable* s : std::vector<Selectable*>{back, front, &toggle, &selectable}) {
    EXPECT_EQ(std::count(all.begin(), all.end(), s), 1) << s->Owner().Name();
  }
  EXPECT_EQ(UiSystem::FindSwitchedOn("Switch"), &toggle);
  // A new toggle starts switched on, so the click below turns it off.
  ASSERT_TRUE(toggle.IsOn());
  EXPECT_TRUE(ui.ClickByName("Switch"));
  EXPECT_FALSE(toggle.IsOn());

  // Switched off or hidden: not found by the bot, and reported hidden, not missing.
  toggle.SetEnabled(false);
  EXPECT_EQ(UiSystem::FindSwitchedOn("Switch"), nullptr);
  EXPECT_FALSE(ui.ClickByName("Switch"));
  // The two lookups differ on purpose: FindSwitchedOn gives null for a disabled control, while
  // TryClickByName still knows the name and answers Hidden rather than NotFound.
  EXPECT_EQ(ui.TryClickByName("Switch"), UiSystem::ClickResult::Hidden);
  toggle.SetEnabled(true);
  switchObject.SetActive(false);
  EXPECT_EQ(UiSystem::FindSwitchedOn("Switch"), nullptr);
  EXPECT_EQ(ui.TryClickByName("Switch"), UiSystem::ClickResult::Hidden);
  switchObject.SetActive(true);
  EXPECT_EQ(UiSystem::FindSwitchedOn("Switch"), &toggle);
  EXPECT_FALSE(toggle.IsOn());  // no click reached it while it was away
}

TEST_F(UiInput, BindingsCarryStaticArgumentsAndSurviveRemoveAllListeners) {
  // Bindings find their target by method name and carry a fixed argument, so the receiver exposes
  // its methods under the same strings and with the same argument types that AddBinding uses
  // below.
  struct Receiver : Component {
    std::vector<int> levels;
    std::string mode;
    void OnCreate() override {
      ExposeMethod<int>("LevelSelectionFunction", [this](const int& n) { levels.push_back(n); });
      ExposeMethod<std::string>("onMainButtonClicked", [this](const std::string& s) { mode = s; });
    }
  };
  auto& receiver = ActiveScene().CreateObject("Menu").AddComponent<Receiver>();
  back->AddBinding(receiver, "LevelSelectionFunction", 3);
  // A std::string rather than a literal, to match the type the method was exposed with.
  front->AddBinding(receiver, "onMainButtonClicked", std::string("garage"));
  // Drops the fixture's counter from `back` only, which is why backClicks stays 0 below while
  // frontClicks still rises; the binding on `back` fires all the same.
  back->RemoveAllListeners();
  ClickAt(ctx, 120, 110);
  ClickAt(ctx, 350, 190);
  EXPECT_EQ(receiver.levels, std::vector<int>{3});
  EXPECT_EQ(receiver.mode, "garage");
  EXPECT_EQ(backClicks, 0);
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiInput, FailingListenerIsContainedAndLogged) {
  // The failure must not escape from the frame step or unhook the button: the fixture's listener
  // counts both clicks.
  back->AddListener([] { Fail("boom"); });
  ClickAt(ctx, 120, 110);
  EXPECT_EQ(backClicks, 1);
  EXPECT_TRUE(ctx.Logged("boom"));
  ClickAt(ctx, 120, 110);  // still works
  EXPECT_EQ(backClicks, 2);
}

TEST_F(UiInput, GamepadFocusMovesAndSubmits) {
  UiSystem& ui = UiSystem::Current();
  InputState& in = InputState::Current();
  in.SetGamepadConnected(true);
  in.BeginFrame();
  in.PressKey("Gamepad South");  // first press only selects
  ctx.StepFrames(1);
  // With nothing selected yet, the press picks Back and is used up by that, so no click follows.
  EXPECT_EQ(ui.Selected(), back);
  EXPECT_EQ(backClicks, 0);
  in.BeginFrame();
  // The key must go up first, so that the later South counts as a new press.
  in.ReleaseKey("Gamepad South");
  in.PressKey("Gamepad Right");
  ctx.StepFrames(1);
  // Front is the neighbour to the right: its centre is at x 320, Back's at 200.
  EXPECT_EQ(ui.Selected(), front);
  in.BeginFrame();
  in.PressKey("Gamepad South");
  ctx.StepFrames(1);
  EXPECT_EQ(frontClicks, 1);
  // The left stick moves once per push.
  for (float x : {-0.9f, -0.9f, 0.0f}) {
    // The first -0.9 moves the focus left, from Front to Back. The second is the same push still
    // held, and 0 lets the stick return.
    in.BeginFrame();
    in.SetGamepadAxis(0, x);
    ctx.StepFrames(1);
  }
  EXPECT_EQ(ui.Selected(), back);
}

TEST_F(UiInput, ArrowKeysLeaveMouseClickedButtonsAlone) {
  ClickAt(ctx, 120, 110);
  InputState& in = InputState::Current();
  in.BeginFrame();
  in.PressKey("Return");
  in.PressKey("Right Arrow");
  ctx.StepFrames(1);
  // Only the mouse click counts. It left nothing selected, so Return has no button to submit and
  // the arrow no focus to move.
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(UiSystem::Current().Selected(), nullptr);
}

TEST_F(UiInput, SliderFollowsPointerDragAndGamepad) {
  SceneObject& o = ActiveScene().CreateObject("Volume", &back->Owner().GetTransform().Parent()->Owner().GetTransform());
  Place(o, 500, 400, 400, 40);
  auto& slider = o.AddComponent<Slider>(0.0f, 10.0f, 0.0f);
  std::vector<float> heard;
  slider.OnValueChanged().Subscribe([&](float v) { heard.push_back(v); });
  InputState& in = InputState::Current();
  in.BeginFrame();
  in.SetPointer(Screen(600, 420));
  in.PressPointer(0);
  ctx.StepFrames(1);
  // The slider spans x 500 to 900, so 600 is a quarter of the way: 0.25 * 10 = 2.5.
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  in.BeginFrame();
  in.SetPointer(Screen(2000, 420));  // dragged past the end: clamped
  ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 10.0f}));

  // Gives the slider the focus by hand, so that the arrow key goes to it.
  UiSystem::Current().Select(&slider);
  in.BeginFrame();
  // Ends the drag, leaving the key as the only thing that moves the value.
  in.ReleasePointer(0);
  in.PressKey("Left Arrow");
  ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 9.0f);
  EXPECT_EQ(UiSystem::Current().Selected(), &slider);  // the slider used the move
}

TEST_F(UiInput, ToggleAndInputFieldTakeClicksAndTyping) {
  Transform& canvas = *back->Owner().GetTransform().Parent();
  SceneObject& t = ActiveScene().CreateObject("Sound", &canvas);
  Place(t, 600, 100, 50, 50);
  auto& toggle = t.AddComponent<Toggle>();
  SceneObject& check = ActiveScene().CreateObject("Check", &t.GetTransform());
  // The toggle shows its state by enabling and disabling this image component; the Check object
  // itself stays active.
  toggle.SetCheckmark(&check.AddComponent<Image>());
  std::vector<bool> heard;
  toggle.OnValueChanged().Subscribe([&](bool on) { heard.push_back(on); });
  ClickAt(ctx, 620, 120);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(check.GetComponent<Image>()->IsEnabled());
  EXPECT_EQ(heard, std::vector<bool>{false});

  SceneObject& f = ActiveScene().CreateObject("Kills", &canvas);
  Place(f, 600, 300, 300, 60);
  auto& field = f.AddComponent<InputField>();
  field.SetContentType(InputField::ContentType::IntegerNumber);
  std::string ended;
  field.OnEndEdit().Subscribe([&](const std::string& s) { ended = s; });
  ClickAt(ctx, 650, 320);
  EXPECT_TRUE(field.IsFocused());
  InputState& in = InputState::Current();
  in.BeginFrame();
  in.TypeText("2x5");
  ctx.StepFrames(1);
  // An integer field drops the x and keeps the digits on either side of it.
  EXPECT_EQ(field.GetText(), "25");
  in.BeginFrame();
  in.PressKey("Backspace");
  ctx.StepFrames(1);
  in.BeginFrame();
  in.ReleaseKey("Backspace");
  in.PressKey("Return");
  ctx.StepFrames(1);
  // Backspace took the 5 off "25". Return then ends the edit, which reports the final text and
  // gives up the focus.
  EXPECT_EQ(ended, "2");
  EXPECT_FALSE(field.IsFocused());
}

}  // namespace

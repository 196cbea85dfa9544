/*
 * Drives tweens through a real scene advanced by a fixed frame step and reads the results back
 * from transforms, text and sliders. Tweener calls start a tween on an object or on a getter and
 * setter pair, chained settings shape it, and nothing moves until the context steps frames. All
 * running tweens sit in one shared set, Tweener::Current(), which several tests expect to be empty
 * at the end. Time scale is shared state too, and the tests change it to separate scaled tweens
 * from unscaled ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kits/tween/Easing.h"
#include "kits/tween/TweenTable.h"
#include "kits/tween/Tweener.h"
#include "tests/support/TestContext.h"

using namespace engine;
using kits::Ease;
using kits::Easing;
using kits::Tween;
using kits::Tweener;
using kits::TweenTable;

namespace {

// The loop runs over the enum's numeric values and stops at InOutBounce, so a curve added after
// that one would go untested. The ends are compared exactly because a finished tween must land on
// its target, and the sample at 0.9999 catches a curve that only reaches 1 by a jump at the very
// end.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.9999f), 1.0f, 0.01f) << e;
  }
  EXPECT_LT(Easing::Evaluate(Ease::InOutBack, 0.1f), 0.0f);  // the slight overshoot at both ends
  EXPECT_GT(Easing::Evaluate(Ease::InOutBack, 0.9f), 1.0f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.3f), 0.3f);
  // Names are accepted with or without the "ease" prefix, and an unknown name gives nullopt rather
  // than a default curve.
  EXPECT_EQ(Easing::FromName("linear"), Ease::Linear);
  EXPECT_EQ(Easing::FromName("easeInOutBack"), Ease::InOutBack);
  EXPECT_EQ(Easing::FromName("OutBounce"), Ease::OutBounce);
  EXPECT_EQ(Easing::FromName("wobbly"), std::nullopt);
}

class Tweens : public ::testing::Test {
 protected:
  // A frame is 0.02 s here, and the frame counts and tolerances below are worked out from that.
  testing_support::TestContext ctx{1.0 / 50.0};
  SceneObject* button = nullptr;
  void SetUp() override {
    ctx.LoadScene([this](Scene& s) { button = &s.CreateObject("SelectedLevel"); });
  }
};

TEST_F(Tweens, YoyoScaleReachesItsTargetAndComesBackForever) {
  Tweener::Scale(*button, 1.05f, 0.75f).SetLoops(-1, Tween::LoopType::Yoyo).SetEase(Ease::Linear);
  float highest = 1.0f;
  // The peak at 0.75 s falls between the frames at 0.74 s and 0.76 s. Either one reads 1 + 0.05 *
  // 0.74 / 0.75 = 1.0493, which is why the tolerance is 2e-3 and not tighter.
  for (int i = 0; i < 38; ++i) {  // 0.76 s
    ctx.StepFrames(1);
    highest = std::max(highest, button->GetTransform().LocalScale().x);
  }
  EXPECT_NEAR(highest, 1.05f, 2e-3f);  // sampled at 50 frames a second
  ctx.Simulate(0.74);  // 1.5 s in all: back at the start
  EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-3f);
  // This is the third leg, ending at 2.25 s on the target again. Landing half a frame away would
  // cost 0.05 * 0.01 / 0.75 = 0.0007, still inside the tolerance.
  ctx.Simulate(0.75);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.05f, 1e-3f);
  EXPECT_EQ(Tweener::Count(*button), 1);
}

TEST_F(Tweens, RepeatedTweensStackAndKillEndsThemAll) {
  bool done = false;
  Tweener::Scale(*button, 1.05f, 0.75f).SetLoops(-1, Tween::LoopType::Yoyo);
  Tweener::Scale(*button, 1.05f, 0.75f).SetLoops(-1, Tween::LoopType::Yoyo).OnComplete([&] { done = true; });
  ctx.Simulate(0.3);
  EXPECT_EQ(Tweener::Count(*button), 2);
  // Passing true finishes the tweens instead of dropping them: the scale jumps to its target and
  // OnComplete runs, even though endless loops would never get there by themselves. The result is
  // the number of tweens ended.
  EXPECT_EQ(Tweener::Kill(*button, true), 2);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.05f);
  ctx.StepFrames(1);
  EXPECT_EQ(Tweener::Count(*button), 0);
  EXPECT_EQ(Tweener::Current().Size(), 0u);
}

TEST_F(Tweens, UnscaledIntegerTweenKeepsCountingAtTimeScaleZero) {
  SceneObject& label = ActiveScene().CreateObject("PercentagText");
  Text& text = label.AddComponent<Text>();
  int startValue = 0;
  int scaledValue = 0;
  // The tween reads and writes through these two lambdas, which hold the locals by reference.
  // Linear over 4 s, it should stand at 50 after 2 s of real time, while the second tween, left on
  // scaled time, must not move at all.
  Tweener::Int([&] { return startValue; }, [&](int v) { startValue = v; }, 100, 4.0f)
      .SetUnscaled()
      .SetEase(Ease::Linear)
      .OnUpdate([&] { text.SetText(std::to_string(startValue) + "%"); });
  Tweener::Int([&] { return scaledValue; }, [&](int v) { scaledValue = v; }, 100, 4.0f);
  Time::SetTimeScale(0.0f);
  ctx.Simulate(2.0);
  EXPECT_NEAR(startValue, 50, 1);
  EXPECT_EQ(scaledValue, 0);
  ctx.Simulate(2.1);
  EXPECT_EQ(startValue, 100);
  // The last text is "100%" only if OnUpdate runs after the setter has stored the frame's value;
  // the other way round the label would lag one step behind.
  EXPECT_EQ(text.GetText(), "100%");
  EXPECT_EQ(scaledValue, 0);
}

TEST_F(Tweens, SliderValueTweenOnScaledTimeNotifiesAsItGoes) {
  Slider& bar = ActiveScene().CreateObject("_fillBar").AddComponent<Slider>();
  int changes = 0;
  bar.OnValueChanged().Subscribe([&](float) { ++changes; });
  Tweener::SliderValue(bar, 1.0f, 3.0f).SetEase(Ease::Linear);
  ctx.Simulate(1.5);
  EXPECT_NEAR(bar.Value(), 0.5f, 0.01f);
  Time::SetTimeScale(0.0f);
  ctx.Simulate(5.0);
  EXPECT_NEAR(bar.Value(), 0.5f, 0.01f);
  Time::SetTimeScale(1.0f);
  // The frozen 5 s do not count, so scaled time reaches 3.1 s here, just past the 3 s duration.
  ctx.Simulate(1.6);
  EXPECT_EQ(bar.Value(), 1.0f);
  // 3 s at 50 frames a second is about 150 updates, so more than 100 notifications shows that
  // listeners hear the movement and not just its end.
  EXPECT_GT(changes, 100);
}

TEST_F(Tweens, MoveAndScaleWithInOutBackOvershootThenLandExactly) {
  SceneObject& slot = ActiveScene().CreateObject("pos0");
  slot.GetTransform().SetPosition({10, 0, 0});
  slot.GetTransform().SetLocalScale(Vector3(2.0f));
  Tweener::Move(*button, slot.GetTransform().Position(), 0.5f).SetEase(Ease::InOutBack);
  Tweener::Scale(*button, slot.GetTransform().LocalScale(), 0.5f).SetEase(Ease::InOutBack);
  float lowest = 0.0f;
  float highest = 0.0f;
  // 30 frames cover 0.6 s, a little more than the tween. The extremes are gathered frame by frame
  // because the overshoot is gone by the time it lands.
  for (int i = 0; i < 30; ++i) {
    ctx.StepFrames(1);
    lowest = std::min(lowest, button->GetTransform().Position().x);
    highest = std::max(highest, button->GetTransform().Position().x);
  }
  EXPECT_LT(lowest, 0.0f);
  EXPECT_GT(highest, 10.0f);
  // There is no tolerance here: the last update must leave the target value itself, free of
  // rounding from the curve.
  EXPECT_EQ(button->GetTransform().Position(), Vector3(10, 0, 0));
  EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(2.0f));
}

TEST_F(Tweens, DelayLoopsAndCompletionRunOnce) {
  int completions = 0;
  float seen = 0.0f;
  Tweener::Float([&] { return seen; }, [&](float v) { seen = v; }, 1.0f, 0.5f)
      .SetDelay(0.2f)
      .SetLoops(2)
      .SetEase(Ease::Linear)
      .OnComplete([&] { ++completions; });
  ctx.Simulate(0.2);
  EXPECT_EQ(seen, 0.0f);
  // At 0.7 s the delay (0.2 s) and the first loop (0.5 s) are over, but the second loop runs until
  // 1.2 s, so completion must not be reported yet.
  ctx.Simulate(0.5);
  EXPECT_EQ(completions, 0);
  ctx.Simulate(0.6);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seen, 1.0f);
  // A further second shows that completion is not reported again.
  ctx.Simulate(1.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, TweenOfADestroyedObjectEndsQuietly) {
  Tweener::MoveLocal(*button, {5, 0, 0}, 1.0f);
  ctx.Simulate(0.2);
  // The tween still has 0.8 s to run. It has to notice that its target is gone and leave the
  // shared set without logging an error.
  Destroy(button);
  ctx.Simulate(1.0);
  EXPECT_TRUE(ctx.Errors().empty());
  EXPECT_EQ(Tweener::Current().Size(), 0u);
}

TEST_F(Tweens, FailingCallbackEndsOnlyItsTween) {
  // The failure thrown up by this callback must be logged and must not stop the update of the
  // other tweens in the same frame.
  Tweener::Scale(*button, 2.0f, 0.2f).OnUpdate([] { Fail("bad update"); });
  bool other = false;
  Tweener::Float([] { return 0.0f; }, [](float) {}, 1.0f, 0.2f).OnComplete([&] { other = true; });
  ctx.Simulate(0.5);
  EXPECT_TRUE(other);
  EXPECT_TRUE(ctx.Logged("bad update"));
}

TEST_F(Tweens, TableRotateByCountsWholeTurnsAfterItsDelay) {
  SceneObject& gun = ActiveScene().CreateObject("playerMiniGunRight");
  // The z amount is in turns, not degrees: 0.25 gives the 90 degrees checked at the end.
  TweenTable::RotateBy(gun, {{"z", 0.25}, {"time", 0.5}, {"delay", 0.1}, {"easeType", "linear"}});
  ctx.Simulate(0.1);
  EXPECT_NEAR(gun.GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
  ctx.Simulate(0.25);
  // One frame is 0.02 / 0.5 of the tween, or 3.6 degrees of the 90, hence the tolerance.
  EXPECT_NEAR(gun.GetTransform().LocalEulerAngles().z, 45.0f, 3.6f);  // within a frame
  ctx.Simulate(0.3);
  EXPECT_NEAR(gun.GetTransform().LocalEulerAngles().z, 90.0f, 1e-2f);

  // 180 turns: it spins the whole time and ends where it began.
  SceneObject& left = ActiveScene().CreateObject("playerMiniGunLeft");
  TweenTable::RotateBy(left, {{"z", 180}, {"time", 0.5}, {"delay", 0.1}, {"easeType", "linear"}});
  ctx.Simulate(0.1);
  std::vector<float> angles;
  // Each frame turns it 180 * 0.04 = 7.2 times, so successive readings differ by 72 degrees and
  // about one in five comes out near zero. Asking for more than 10 of 25 leaves room for that.
  for (int i = 0; i < 25; ++i) {
    ctx.StepFrames(1);
    angles.push_back(left.GetTransform().LocalEulerAngles().z);
  }
  EXPECT_GT(std::count_if(angles.begin(), angles.end(), [](float a) { return a > 1.0f && a < 359.0f; }), 10);
  const Vector3 end = left.GetTransform().LocalEulerAngles();
  // A tiny rounding error to either side of the start reads as just above 0 or just below 360, so
  // both count as the same angle.
  EXPECT_TRUE(end.z < 0.05f || end.z > 359.95f) << end.z;
}

}  // namespace

namespace {

// The first tween of a run started from a click listener runs from the next frame on.
TEST(TweenerCreation, FirstTweenFromAClickRuns) {
  testing_support::TestContext ctx;
  Button* button = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& o = s.CreateObject("PlayBtn", &canvas.GetTransform());
    // The button is made this large so that the pointer at (10, 10) lies over it.
    o.AddComponent<RectTransform>().SetSizeDelta({2000, 2000});
    button = &o.AddComponent<Button>();
    s.CreateObject("Robot").AddComponent<Animator>();  // the animation pass runs after the UI layer
  });
  ASSERT_EQ(Tweener::Current().Size(), 0u);
  button->AddListener([&] { Tweener::Scale(button->Owner(), 2.0f, 0.5f).SetEase(Ease::Linear); });
  InputState& in = InputState::Current();
  in.BeginFrame();
  in.SetPointer({10, 10});
  in.PressPointer(0);
  ctx.StepFrames(1);
  // Press and release go into separate frames, each opened with BeginFrame, so that the button
  // sees a complete click.
  in.BeginFrame();
  in.ReleasePointer(0);
  ctx.StepFrames(1);
  // The listener has run by the end of the release frame and its tween is already registered,
  // though it has yet to play out.
  EXPECT_EQ(Tweener::Current().Size(), 1u);
  ctx.Simulate(0.6);
  EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(2.0f));
}

}  // namespace

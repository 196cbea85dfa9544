/*
 * Runs an Animator inside a simulated scene and checks which clip events fire, which state it ends
 * in and how it moves its object. The fixture builds one object with an event counter and an
 * animator on a shared controller. Each test then sets parameters or calls Play, advances
 * simulated time, and reads the counts, state or transforms. Tests that need another clip add a
 * state to a fresh controller and install it with SetController before playing it. Simulated
 * lengths mostly end between two event times, so a frame of rounding does not change a count.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// Counts the animation events it receives, by name.
struct EventCounter : Component {
  std::vector<std::string> heard;
  // Optional hook, run after the name is recorded, so a reaction that destroys the object does not
  // lose the count. Left empty, events are only counted.
  std::function<void(const std::string&)> react;
  void OnCreate() override {
    // Events find their receiver by exposed method name. The lambda captures the name pointer by
    // value, which stays valid because it points to a string literal.
    for (const char* name : {"OnTransformEnd", "OnStep", "OnLoopStart", "Hit"}) {
      ExposeMethod(name, [this, name] {
        heard.emplace_back(name);
        if (react) react(name);
      });
    }
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
};

// Builds a clip and hands it its events; with no list given the clip fires nothing.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
  auto c = AnimationClip::Make(std::move(name), length, loop);
  c->events = std::move(events);
  return c;
}

// Idle (looping) -> "Transform" trigger -> Transform (1 s, event at its end) -> back to Idle on exit time.
std::shared_ptr<AnimatorController> FormController() {
  using C = AnimatorController::Condition;
  auto ctl = std::make_shared<AnimatorController>();
  ctl->parameters = {{"Transform", AnimatorController::ParameterType::Trigger, 0.0f},
                     {"Run", AnimatorController::ParameterType::Bool, 0.0f},
                     {"speed", AnimatorController::ParameterType::Float, 0.0f}};
  // Transform's two events split its one second in half, so tests can tell a half-played clip from
  // a finished one.
  ctl->states = {{"Idle", Clip("idle", 0.5f, true, {{0.0f, "OnLoopStart", {}}}), 1.0f},
                 {"Transform", Clip("transform", 1.0f, false, {{0.5f, "OnStep", {}}, {1.0f, "OnTransformEnd", {}}}), 1.0f},
                 {"Run", Clip("run", 1.0f, true), 1.0f}};
  // An empty source name means any state. The order matters to
  // ClipEndEventFiresOnceWhenTheStateStays, which removes the second entry, Transform to Idle, by
  // its position.
  ctl->transitions = {{"", "Transform", {{"Transform", C::Mode::If, 0.0f}}, false, 1.0f},
                      {"Transform", "Idle", {}, true, 1.0f},
                      {"Idle", "Run", {{"Run", C::Mode::If, 0.0f}, {"speed", C::Mode::Greater, 0.1f}}, false, 1.0f},
                      {"Run", "Idle", {{"Run", C::Mode::IfNot, 0.0f}}, false, 1.0f}};
  return ctl;
}

class AnimatorFixture : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;  // 60 frames a second
  Animator* animator = nullptr;
  EventCounter* counter = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& robot = s.CreateObject("Robot");
      // Both pointers are borrowed from the scene's object and dangle once it is destroyed; the
      // test that destroys it looks the object up by name afterwards.
      counter = &robot.AddComponent<EventCounter>();
      animator = &robot.AddComponent<Animator>(FormController());
    });
  }
};

TEST_F(AnimatorFixture, ClipEndEventFiresOnceAndAgainOnReplay) {
  animator->Play("Transform");
  ctx.Simulate(0.5);
  EXPECT_EQ(counter->Count("OnStep"), 1);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 0);
  // The clip has now had 1.1 s, past its end at 1.0, so the end event fires and the exit-time
  // transition follows.
  ctx.Simulate(0.6);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 1);
  EXPECT_TRUE(animator->IsInState("Idle"));  // left on exit time, after the end event
  ctx.Simulate(2.0);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 1);

  // Replayed twice, once while it was still playing.
  animator->Play("Transform");
  ctx.Simulate(0.5);
  // Play on the state already playing restarts it from 0. OnStep therefore fires in both runs, 1 +
  // 2 = 3 in all, but only the second run reaches the end, giving 1 + 1 = 2 end events.
  animator->Play("Transform");
  ctx.Simulate(1.2);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 2);
  EXPECT_EQ(counter->Count("OnStep"), 3);
}

TEST_F(AnimatorFixture, ClipEndEventFiresOnceWhenTheStateStays) {
  // Without the exit-time transition the state holds its last pose and never fires again.
  auto ctl = FormController();
  // Index 1 is the Transform to Idle entry, the only way out of the state when no parameter is
  // set.
  ctl->transitions.erase(ctl->transitions.begin() + 1);
  animator->SetController(ctl);
  animator->Play("Transform");
  ctx.Simulate(3.0);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 1);
  EXPECT_TRUE(animator->IsInState("Transform"));
  // After 3 s on a 1 s clip the normalized time stays at 1 instead of running on to 3.
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorFixture, LoopingClipFiresItsEventEveryCycle) {
  ctx.StepFrames(1);  // entry: the time-0 event
  EXPECT_EQ(counter->Count("OnLoopStart"), 1);
  // The frame already stepped is subtracted to keep the total at 1.9 s, short of the fifth cycle
  // at 2.0.
  ctx.Simulate(1.9 - 1.0 / 60.0);  // 1.9 s in all: cycles begun at 0, 0.5, 1 and 1.5
  EXPECT_EQ(counter->Count("OnLoopStart"), 4);
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionItStarts) {
  ctx.StepFrames(1);
  animator->SetTrigger("Transform");
  // A trigger reads as true through GetBool until a transition uses it.
  EXPECT_TRUE(animator->GetBool("Transform"));
  ctx.StepFrames(1);
  EXPECT_TRUE(animator->IsInState("Transform"));
  EXPECT_FALSE(animator->GetBool("Transform"));
  ctx.StepFrames(5);
  EXPECT_TRUE(animator->IsInState("Transform"));  // "any state" does not re-enter itself
}

TEST_F(AnimatorFixture, ConditionsNeedEveryParameter) {
  // Idle to Run also needs speed above 0.1, so the bool alone must not start it.
  animator->SetBool("Run", true);
  ctx.StepFrames(2);
  EXPECT_TRUE(animator->IsInState("Idle"));  // speed still 0
  animator->SetFloat("speed", 0.5f);
  ctx.StepFrames(1);
  EXPECT_TRUE(animator->IsInState("Run"));
  animator->SetBool("Run", false);
  ctx.StepFrames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorFixture, SpeedAndUnscaledTime) {
  animator->SetSpeed(2.0f);
  animator->Play("Transform");
  // At double speed 0.55 s plays 1.1 s of the clip, just past the end event at 1.0.
  ctx.Simulate(0.55);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 1);

  animator->SetSpeed(1.0f);
  Time::SetTimeScale(0.0f);
  animator->Play("Transform");
  ctx.Simulate(2.0);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 1);  // frozen with the game
  animator->SetUnscaledTime(true);
  // The time scale is still 0 here, so only unscaled time can carry the clip past its end.
  ctx.Simulate(1.1);
  EXPECT_EQ(counter->Count("OnTransformEnd"), 2);
}

TEST_F(AnimatorFixture, DisabledAnimatorPausesHiddenObjectResets) {
  animator->Play("Transform");
  ctx.Simulate(0.25);
  animator->SetEnabled(false);
  ctx.Simulate(2.0);
  EXPECT_EQ(counter->Count("OnStep"), 0);
  animator->SetEnabled(true);
  // 0.25 s before the pause plus 0.3 s after it makes 0.55, past OnStep at 0.5. Had disabling
  // restarted the clip, 0.3 s would not reach the event.
  ctx.Simulate(0.3);
  EXPECT_EQ(counter->Count("OnStep"), 1);  // carried on where it paused

  animator->SetBool("Run", true);
  // Hiding the object, unlike disabling the component, drops both the current state and the
  // parameter values; Run returns to its default of 0.
  animator->Owner().SetActive(false);
  animator->Owner().SetActive(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->GetBool("Run"));
}

TEST_F(AnimatorFixture, EventThatDestroysTheObjectEndsThePass) {
  animator->Play("Transform");
  // The object is destroyed from inside its own event callback, while the animator is still
  // handling the clip. The pass has to end without logging an error.
  counter->react = [&](const std::string& name) {
    if (name == "OnStep") Destroy(&counter->Owner());
  };
  ctx.Simulate(2.0);
  EXPECT_TRUE(ctx.Errors().empty());
  EXPECT_EQ(FindObject("Robot"), nullptr);
}

TEST_F(AnimatorFixture, EventWithoutReceiverWarnsOnce) {
  auto ctl = FormController();
  // The clip loops about five times in the simulated second, so the unheard event comes up
  // repeatedly but may be logged only once.
  auto clip = Clip("attack", 0.2f, true, {{0.1f, "NobodyHasThis", {}}});
  ctl->states.push_back({"Attack", clip, 1.0f});
  animator->SetController(ctl);
  animator->Play("Attack");
  ctx.Simulate(1.0);
  int warnings = 0;
  for (const auto& line : ctx.Lines()) warnings += line.find("NobodyHasThis") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  // An unknown state name is logged and leaves the current state playing.
  animator->Play("NoSuchState");
  EXPECT_TRUE(animator->IsInState("Attack"));
  EXPECT_TRUE(ctx.Logged("no state \"NoSuchState\""));
}

TEST_F(AnimatorFixture, EventsCarryTheirArgument) {
  struct Damage : Component {
    int total = 0;
    void OnCreate() override {
      // The exposed method is typed, so the event's 25 arrives as the int amount.
      ExposeMethod<int>("DealDamage", [this](const int& amount) { total += amount; });
    }
  };
  auto& damage = animator->Owner().AddComponent<Damage>();
  auto ctl = FormController();
  ctl->states.push_back({"Attack7", Clip("attack7", 0.4f, false, {{0.2f, "DealDamage", 25}}), 1.0f});
  animator->SetController(ctl);
  animator->Play("Attack7");
  // Half a second outlasts the 0.4 s clip; as it does not loop, the damage is dealt once, 25 and
  // not 50.
  ctx.Simulate(0.5);
  EXPECT_EQ(damage.total, 25);
}

TEST_F(AnimatorFixture, IkPassAndRootMotion) {
  struct HandAim : Component {
    Animator* animator = nullptr;
    int moves = 0;
    void OnAnimatorIK(int) override {
      animator->SetIKPosition(Animator::IkGoal::LeftHand, Vector3(1, 2, 3));
      // Deliberately above the range: the weight must read back as 1.
      animator->SetIKPositionWeight(Animator::IkGoal::LeftHand, 1.5f);
    }
    void OnAnimatorMove() override { ++moves; }
  };
  auto& aim = animator->Owner().AddComponent<HandAim>();
  aim.animator = animator;
  auto ctl = FormController();
  auto walk = Clip("walk", 1.0f, true);
  // The curve moves 2 units along z per cycle and is kept apart from the clip's ordinary curves.
  walk->rootMotion = TransformCurve{"", TransformCurve::Property::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2}}}};
  ctl->states.push_back({"Walk", walk, 1.0f});
  animator->SetController(ctl);
  animator->SetApplyRootMotion(true);
  animator->Play("Walk");
  // 1.5 s is 90 frames, one OnAnimatorMove each. The run crosses the loop point, where the motion
  // must carry on from 2 to 3 units instead of jumping back to the curve's start.
  ctx.Simulate(1.5);
  EXPECT_EQ(animator->GetIKPosition(Animator::IkGoal::LeftHand), Vector3(1, 2, 3));
  EXPECT_EQ(animator->GetIKPositionWeight(Animator::IkGoal::LeftHand), 1.0f);
  EXPECT_EQ(aim.moves, 90);
  EXPECT_NEAR(animator->GetTransform().Position().z, 3.0f, 1e-3f);  // 1.5 cycles of 2 units
}

TEST_F(AnimatorFixture, TransformCurvesPoseTheObjectAndChildren) {
  SceneObject& lid = ActiveScene().CreateObject("Lid", &animator->GetTransform());
  auto ctl = FormController();
  auto open = Clip("open", 1.0f, false);
  // A curve's path is relative to the animator's object: "Lid" names the child, and an empty path
  // is the object itself.
  open->curves = {{"Lid", TransformCurve::Property::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {1.0f, {90, 0, 0}}}},
                  {"", TransformCurve::Property::LocalScale, {{0.0f, {1, 1, 1}}, {1.0f, {2, 2, 2}}}}};
  ctl->states.push_back({"Opening", open, 1.0f});
  animator->SetController(ctl);
  animator->Play("Opening");
  ctx.Simulate(0.5);
  EXPECT_NEAR(lid.GetTransform().LocalEulerAngles().x, 45.0f, 1.0f);
  // 1.5 s in all is past the end of the clip, so the last key's scale of 2 must hold.
  ctx.Simulate(1.0);
  EXPECT_NEAR(animator->GetTransform().LocalScale().x, 2.0f, 1e-4f);
}

}  // namespace

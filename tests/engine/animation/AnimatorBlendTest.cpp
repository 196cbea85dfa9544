#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

using C = AnimatorController::Condition;
using PT = AnimatorController::ParameterType;

// A looping clip that holds the child "Arm" at one position and turn, with an event at its start.
std::shared_ptr<AnimationClip> Hold(const std::string& name, float length, Vector3 at, Vector3 degrees,
                                    bool withEvent = false) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = true;
  c->curves = {{"Arm", TransformCurve::Property::LocalPosition, {{0.0f, at}, {length, at}}},
               {"Arm", TransformCurve::Property::LocalEulerAngles, {{0.0f, degrees}, {length, degrees}}}};
  if (withEvent) c->events = {{0.0f, "Strike", {}}};
  return c;
}

// Stand (arm at x 0) <-> Swing (arm at x 10, turned 90 about y) on the bool "Attack", with a
// 0.2 s cross-fade each way; Rest holds it at x 0 with no way in or out; Move blends Walk (x 1, 1 s cycle) and Run (x 3, 0.5 s) by "Speed".
std::shared_ptr<AnimatorController> Controller() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->parameters = {{"Attack", PT::Bool, 0.0f}, {"Speed", PT::Float, 0.0f}};
  AnimatorController::State move;
  move.name = "Move";
  move.blendParameter = "Speed";
  move.blend = {{2.0f, Hold("walk", 1.0f, {1, 0, 0}, {0, 0, 0})}, {6.0f, Hold("run", 0.5f, {3, 0, 0}, {0, 0, 0})}};
  ctl->states = {{"Stand", Hold("stand", 1.0f, {0, 0, 0}, {0, 0, 0}), 1.0f},
                 {"Swing", Hold("swing", 1.0f, {10, 0, 0}, {0, 90, 0}, true), 1.0f},
                 move,
                 {"Rest", Hold("rest", 1.0f, {0, 0, 0}, {0, 0, 0}), 1.0f}};
  ctl->transitions = {{"Stand", "Swing", {{"Attack", C::Mode::If, 0.0f}}, false, 1.0f, 0.2f},
                      {"Swing", "Stand", {{"Attack", C::Mode::IfNot, 0.0f}}, false, 1.0f, 0.2f}};
  return ctl;
}

struct Strikes : Component {
  int heard = 0;
  void OnCreate() override {
    ExposeMethod("Strike", [this] { ++heard; });
  }
};

class AnimatorBlend : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;  // 60 frames a second
  Animator* animator = nullptr;
  Transform* arm = nullptr;
  Strikes* strikes = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& robot = s.CreateObject("Robot");
      arm = &s.CreateObject("Arm", &robot.GetTransform()).GetTransform();
      strikes = &robot.AddComponent<Strikes>();
      animator = &robot.AddComponent<Animator>(Controller());
    });
    ctx.StepFrames(1);
  }
  float ArmX() const { return arm->LocalPosition().x; }
  float ArmYaw() const { return glm::degrees(glm::angle(arm->LocalRotation())); }
};

TEST_F(AnimatorBlend, CrossFadeMovesThePoseOverItsDurationBothWays) {
  ASSERT_NEAR(ArmX(), 0.0f, 1e-5f);
  animator->SetBool("Attack", true);
  ctx.StepFrames(6);  // 0.1 s of 0.2
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->CurrentStateName(), "Swing");
  const float in = animator->StateWeight("Swing");
  EXPECT_NEAR(in, 0.5f, 0.02f);
  EXPECT_NEAR(animator->StateWeight("Stand"), 1.0f - in, 1e-6f);
  EXPECT_NEAR(ArmX(), 10.0f * in, 0.05f);                 // half way there, not snapped
  EXPECT_NEAR(ArmYaw(), 90.0f * in, 1.0f);                 // the turn eases too
  EXPECT_EQ(strikes->heard, 1) << "the state entered fires its events at once";
  ctx.StepFrames(7);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(animator->StateWeight("Swing"), 1.0f);
  EXPECT_FLOAT_EQ(animator->StateWeight("Stand"), 0.0f);
  EXPECT_NEAR(ArmX(), 10.0f, 1e-4f);

  // And back: the falling state keeps posing while it fades.
  animator->SetBool("Attack", false);
  ctx.StepFrames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Stand");
  EXPECT_GT(ArmX(), 6.0f);
  EXPECT_LT(ArmX(), 9.5f);
  ctx.StepFrames(12);
  EXPECT_NEAR(ArmX(), 0.0f, 1e-4f);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(AnimatorBlend, PlayIsInstantAndCrossFadeByCodeFades) {
  animator->SetBool("Attack", true);
  animator->Play("Swing");
  ctx.StepFrames(1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(ArmX(), 10.0f, 1e-4f);
  animator->CrossFade("Rest", 0.5f);
  ctx.StepFrames(15);  // 0.25 s of 0.5
  EXPECT_NEAR(ArmX(), 5.0f, 0.2f);
  animator->CrossFade("NoSuchState", 0.5f);  // logged and ignored
  EXPECT_EQ(animator->CurrentStateName(), "Rest");
}

TEST_F(AnimatorBlend, LocomotionBlendsItsClipsBySpeedAtOneSharedPhase) {
  struct Case {
    float speed;
    float x;
    float cycleSeconds;
  };
  // Below and above the thresholds the end clips alone; between them in proportion, the
  // cycle's length blended the same way.
  for (Case c : {Case{0.0f, 1.0f, 1.0f}, Case{2.0f, 1.0f, 1.0f}, Case{4.0f, 2.0f, 0.75f}, Case{6.0f, 3.0f, 0.5f},
                 Case{20.0f, 3.0f, 0.5f}}) {
    SCOPED_TRACE(c.speed);
    animator->SetFloat("Speed", c.speed);
    animator->Play("Move");
    ctx.StepFrames(1);
    EXPECT_NEAR(ArmX(), c.x, 1e-4f);
    const float before = animator->NormalizedTime();
    ctx.StepFrames(15);  // a quarter second
    EXPECT_NEAR(animator->NormalizedTime() - before, 0.25f / c.cycleSeconds, 0.01f);
  }
  // A speed that changes mid-cycle keeps the phase: no jump in normalised time.
  animator->SetFloat("Speed", 2.0f);
  ctx.StepFrames(1);
  const float before = animator->NormalizedTime();
  animator->SetFloat("Speed", 6.0f);
  ctx.StepFrames(1);
  EXPECT_NEAR(animator->NormalizedTime() - before, (1.0f / 60.0f) / 0.5f, 1e-3f);
  EXPECT_NEAR(ArmX(), 3.0f, 1e-4f);
}

}  // namespace

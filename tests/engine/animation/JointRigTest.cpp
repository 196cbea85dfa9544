#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// Moves its object along its heading at a speed, turning at a rate (degrees a second).
struct Mover : Component {
  float speed = 0.0f;
  float turn = 0.0f;
  void OnFrame() override {
    Transform& t = GetTransform();
    t.Rotate(kUp, turn * Time::DeltaTime());
    t.SetPosition(t.Position() + t.Forward() * speed * Time::DeltaTime());
  }
};

// A walker: a hip a metre up with a leg hanging to a foot on the ground, swung by the gait.
struct Walker {
  JointRig* rig = nullptr;
  Mover* mover = nullptr;
  SceneObject* hip = nullptr;
  SceneObject* foot = nullptr;
  SceneObject* wheel = nullptr;
  SceneObject* frontWheel = nullptr;
};

Walker BuildWalker(Scene& s) {
  Walker w;
  SceneObject& root = s.CreateObject("Walker");
  w.mover = &root.AddComponent<Mover>();
  w.hip = &s.CreateObject("HipLeft", &root.GetTransform());
  w.hip->GetTransform().SetLocalPosition({-0.3f, 1.0f, 0.0f});
  w.foot = &s.CreateObject("Foot", &w.hip->GetTransform());
  w.foot->GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  w.wheel = &s.CreateObject("Wheel", &root.GetTransform());
  w.frontWheel = &s.CreateObject("FrontWheel", &root.GetTransform());
  w.rig = &root.AddComponent<JointRig>();
  w.rig->AddJoint("HipLeft", *w.hip);
  w.rig->AddJoint("Wheel", *w.wheel);
  w.rig->AddJoint("FrontWheel", *w.frontWheel);
  w.rig->SetGait({1.0f, 20.0f, 34.0f, 8.0f});
  using D = JointRig::Drive;
  w.rig->AddMotion({"HipLeft", D::Stride, JointRig::Wave::Swing, {34.0f, 0.0f, 0.0f}, {}, 0.0f, 1.0f});
  w.rig->AddMotion({"Wheel", D::Roll, JointRig::Wave::Sine, {}, {}, 0.0f, 0.5f});
  w.rig->AddMotion({"FrontWheel", D::Steer, JointRig::Wave::Sine, {}, {}, 0.0f, 2.5f});
  return w;
}

class JointRigTest : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  Walker w;
  void SetUp() override {
    ctx.LoadScene([this](Scene& s) { w = BuildWalker(s); });
  }
};

// While a foot is planted (the leg sweeping back under the moving body) it keeps its place on
// the ground, at a walk and at a run: the stride follows the distance at the swing in use.
TEST_F(JointRigTest, PlantedFootKeepsItsPlaceAtAnySpeed) {
  for (float speed : {1.5f, 4.0f, 8.0f}) {
    w.mover->speed = speed;
    ctx.Simulate(1.0);  // the swing settles to this speed
    float lo = 1e9f, hi = -1e9f, travelled = 0.0f, sweep = 0.0f;
    int planted = 0;
    for (int frame = 0; frame < 240; ++frame) {
      const float start = w.hip->GetTransform().Position().z;
      ctx.StepFrames(1);
      const float phase = w.rig->StridePhase() - std::floor(w.rig->StridePhase());
      const float footZ = w.foot->GetTransform().Position().z;
      sweep = std::max(sweep, std::fabs(footZ - w.hip->GetTransform().Position().z));
      // Mid-stance: the middle of the sweep back, away from the turns of the wave.
      if (phase > 0.85f || phase < 0.15f) {
        lo = std::min(lo, footZ);
        hi = std::max(hi, footZ);
        travelled += w.hip->GetTransform().Position().z - start;
        ++planted;
      } else if (planted > 0) {
        break;  // one stance measured
      }
    }
    ASSERT_GT(planted, 2) << speed;
    EXPECT_GT(sweep, 0.2f) << "the leg swings at " << speed;
    EXPECT_LT(hi - lo, 0.15f * travelled) << "the foot slid at " << speed << " m/s";
  }
}

// Wheels roll by the distance over their radius, and front wheels steer into the turn.
TEST_F(JointRigTest, WheelsRollWithTheDistanceAndSteerIntoTheTurn) {
  w.mover->speed = 3.0f;
  ctx.Simulate(0.5);
  // The wheel's turn about X, read from where its forward points.
  auto turned = [&] {
    const Vector3 f = w.wheel->GetTransform().Forward();
    return std::atan2(-f.y, f.z);
  };
  const float a0 = turned(), z0 = w.rig->GetTransform().Position().z;
  ctx.Simulate(0.2);
  const float rolled = std::remainder(turned() - a0, glm::two_pi<float>());
  EXPECT_NEAR(rolled, (w.rig->GetTransform().Position().z - z0) / 0.5f, 0.02f);
  EXPECT_NEAR(w.rig->SteerDegrees(), 0.0f, 1e-3f);

  w.mover->turn = 40.0f;  // a right turn
  ctx.Simulate(1.0);
  const float expected = glm::degrees(std::atan(glm::radians(40.0f) / 3.0f * 2.5f));
  const float steer = glm::degrees(std::asin(w.frontWheel->GetTransform().Forward().x)) -
                      glm::degrees(std::asin(w.rig->GetTransform().Forward().x));
  EXPECT_NEAR(steer, expected, 2.0f);
  w.mover->turn = -40.0f;
  ctx.Simulate(1.0);
  EXPECT_LT(w.rig->SteerDegrees(), 0.0f);
}

// Poses come in while the animator says so, one-shots rise and fall, and a hidden model goes
// back to its rest pose.
TEST_F(JointRigTest, PosesFollowTheAnimatorAndOneShotsFade) {
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Grounded", AnimatorController::ParameterType::Bool, 1.0f}};
  controller->states = {{"Idle", nullptr, 1.0f}};
  SceneObject& root = w.rig->Owner();
  auto& animator = root.AddComponent<Animator>(std::shared_ptr<const AnimatorController>(controller));
  root.SetActive(false);  // the rig finds the animator when the model is shown
  root.SetActive(true);
  JointRig::Pose jump{"Jump", {{"HipLeft", {-40.0f, 0.0f, 0.0f}, {}}}, 0.1f, "Grounded", false, ""};
  JointRig::Pose hit{"Hit", {{"HipLeft", {0.0f, 0.0f, 30.0f}, {}}}, 0.1f, "", true, ""};
  w.rig->AddPose(jump);
  w.rig->AddPose(hit);
  ctx.Simulate(0.3);
  EXPECT_FLOAT_EQ(w.rig->PoseWeight("Jump"), 0.0f);
  animator.SetBool("Grounded", false);
  ctx.Simulate(0.3);
  EXPECT_FLOAT_EQ(w.rig->PoseWeight("Jump"), 1.0f);
  EXPECT_GT(w.foot->GetTransform().Position().z, 0.5f);  // the leg tucked up forward
  animator.SetBool("Grounded", true);
  ctx.Simulate(0.3);
  EXPECT_FLOAT_EQ(w.rig->PoseWeight("Jump"), 0.0f);

  root.GetComponent<JointRig>()->CallMethod("PlayPose", std::string("Hit"));
  ctx.Simulate(0.25);
  EXPECT_GT(w.rig->PoseWeight("Hit"), 0.9f);
  ctx.Simulate(0.5);
  EXPECT_FLOAT_EQ(w.rig->PoseWeight("Hit"), 0.0f);

  animator.SetBool("Grounded", false);
  ctx.Simulate(0.3);
  root.SetActive(false);
  const Quaternion rest = w.hip->GetTransform().LocalRotation();
  EXPECT_NEAR(std::fabs(glm::dot(rest, IdentityRotation())), 1.0f, 1e-5f);
}

}  // namespace

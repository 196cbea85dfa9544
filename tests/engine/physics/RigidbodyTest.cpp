/*
 * Checks how rigid bodies answer forces, torques, drag, teleports and kinematic switches by
 * running small scenes through whole physics steps. Each test owns a TestContext, builds its boxes
 * inside LoadScene, then changes settings between frames and reads position or velocity back after
 * stepping. One frame equals one step, so expected values can be worked out by hand as steps times
 * 0.02 s. Most boxes hang in the air with gravity off, so that the push under test is the sole
 * cause of motion. The pointers filled in by the LoadScene lambda are used after it returns, while
 * the context is still alive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

constexpr double kStep = 0.02;  // frames as long as a physics step: one step per frame

TEST(Rigidbody, DroppedBoxComesToRest) {
  testing_support::TestContext ctx(kStep);
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    box = &MakeBox(s, "box", Vector3(0, 3, 0), Vector3(1), true);
    // The tilt on all three axes makes the box land on a corner, so it has to topple onto a face
    // before it can rest.
    box->GetTransform().SetEulerAngles(Vector3(20, 30, 10));
  });
  ctx.Simulate(4.0);
  auto* body = box->GetComponent<Rigidbody>();
  // A unit box lying flat has its centre at 0.5; one balanced on an edge or corner would be higher
  // and fail the 0.03 margin.
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
  // Toppling may shift the box sideways, hence a far wider margin here than for the height.
  EXPECT_NEAR(box->GetTransform().Position().x, 0.0f, 0.5f);
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  EXPECT_TRUE(ctx.Errors().empty());
}

// One row of the force mode table: the mode to push with and the speed along X that it must
// produce.
struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, mass 2, push 10 along +X
};

class ForceModes : public testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, GiveTheExpectedVelocityAfterOneStep) {
  testing_support::TestContext ctx(kStep);
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) { box = &MakeBox(s, "box", Vector3(0, 10, 0), Vector3(1), true); });
  auto* body = box->GetComponent<Rigidbody>();
  // With gravity on, the box would gain about 0.2 downwards in each step and the check on y would
  // fail.
  body->SetUseGravity(false);
  // A mass other than 1 is what separates the modes that divide by mass from those that ignore it.
  body->SetMass(2.0f);
  ctx.StepFrames(1);
  body->AddForce(Vector3(10, 0, 0), GetParam().mode);
  ctx.StepFrames(1);
  EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
  EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-6f);
  ctx.StepFrames(1);  // continuous modes act for one step only
  // A force that was kept for a second step would double the result, for example 0.2 instead of
  // 0.1 for ForceMode::Force.
  EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// The four rows cover both choices, mass and time. Force gives 10 / 2 * 0.02 = 0.1, Acceleration
// 10 * 0.02 = 0.2, Impulse 10 / 2 = 5 and VelocityChange the full 10. The 0.02 must match kStep,
// so a change to the step length means changing these rows too.
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         testing::Values(ForceCase{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                         ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                         ForceCase{ForceMode::Impulse, 10.0f / 2.0f},
                                         ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST(Rigidbody, RelativeForceTorqueAndForceAtPosition) {
  testing_support::TestContext ctx(kStep);
  SceneObject* a = nullptr;
  SceneObject* heavy = nullptr;
  SceneObject* light = nullptr;
  ctx.LoadScene([&](Scene& s) {
    a = &MakeBox(s, "a", Vector3(0, 10, 0), Vector3(1), true);
    a->GetTransform().SetEulerAngles(Vector3(0, 90, 0));  // local +Z is world +X
    heavy = &MakeBox(s, "heavy", Vector3(5, 10, 0), Vector3(1), true);
    light = &MakeBox(s, "light", Vector3(10, 10, 0), Vector3(1), true);
  });
  // Gravity and angular drag are removed so that the speeds and spins read later come from the
  // pushes alone.
  for (SceneObject* o : {a, heavy, light}) {
    o->GetComponent<Rigidbody>()->SetUseGravity(false);
    o->GetComponent<Rigidbody>()->SetAngularDrag(0.0f);
  }
  // The mass differs from that of "light" on purpose: equal spin for both is the proof that mass
  // drops out.
  heavy->GetComponent<Rigidbody>()->SetMass(50.0f);
  ctx.StepFrames(1);

  // The push of 3 is along local +Z, which the 90 degree yaw turns into world +X; a push wrongly
  // taken as world space would show up in v.z.
  a->GetComponent<Rigidbody>()->AddRelativeForce(Vector3(0, 0, 3), ForceMode::VelocityChange);
  // Acceleration-mode torque ignores mass and shape.
  heavy->GetComponent<Rigidbody>()->AddRelativeTorque(Vector3(0, 5, 0), ForceMode::Acceleration);
  light->GetComponent<Rigidbody>()->AddRelativeTorque(Vector3(0, 5, 0), ForceMode::Acceleration);
  ctx.StepFrames(1);
  Vector3 v = a->GetComponent<Rigidbody>()->Velocity();
  EXPECT_NEAR(v.x, 3.0f, 1e-3f);
  EXPECT_NEAR(v.z, 0.0f, 1e-3f);
  // Acceleration times one step: 5 * 0.02 = 0.1 radians per second for both boxes.
  EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->AngularVelocity().y, 0.1f, 1e-3f);
  EXPECT_NEAR(light->GetComponent<Rigidbody>()->AngularVelocity().y, 0.1f, 1e-3f);

  // An off-centre push both moves and spins.
  auto* body = a->GetComponent<Rigidbody>();
  // Clears the speed of 3 left by the earlier push, so the next reading starts from rest.
  body->SetVelocity(Vector3(0));
  // The spin follows from offset cross impulse: (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0), so the box
  // must turn negatively about Y. The linear part is the same as for a push through the centre.
  body->AddForceAtPosition(Vector3(0, 0, 1), body->Position() + Vector3(0.5f, 0, 0), ForceMode::Impulse);
  ctx.StepFrames(1);
  EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-3f);
  EXPECT_LT(body->AngularVelocity().y, -0.1f);
}

TEST(Rigidbody, MaxAngularVelocityCapsSpin) {
  testing_support::TestContext ctx(kStep);
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) { box = &MakeBox(s, "box", Vector3(0, 10, 0), Vector3(1), true); });
  auto* body = box->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  EXPECT_FLOAT_EQ(body->MaxAngularVelocity(), 7.0f);
  body->SetAngularVelocity(Vector3(0, 50, 0));
  // Read before any step has run: the setter itself must cut 50 down to 7, not leave it to the
  // simulation.
  EXPECT_NEAR(glm::length(body->AngularVelocity()), 7.0f, 1e-3f);
  // The second way past the cap is through a torque, which takes effect during a step, so the
  // limit has to hold there as well.
  body->AddTorque(Vector3(0, 100, 0), ForceMode::VelocityChange);
  ctx.StepFrames(2);
  EXPECT_LE(glm::length(body->AngularVelocity()), 7.0f + 1e-3f);
}

TEST(Rigidbody, GravityDragAndFrozenRotation) {
  testing_support::TestContext ctx(kStep);
  SceneObject* falling = nullptr;
  SceneObject* floating = nullptr;
  SceneObject* dragged = nullptr;
  ctx.LoadScene([&](Scene& s) {
    falling = &MakeBox(s, "falling", Vector3(0, 50, 0), Vector3(1), true);
    floating = &MakeBox(s, "floating", Vector3(5, 50, 0), Vector3(1), true);
    dragged = &MakeBox(s, "dragged", Vector3(10, 50, 0), Vector3(1), true);
  });
  floating->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* d = dragged->GetComponent<Rigidbody>();
  d->SetUseGravity(false);
  d->SetDrag(2.0f);
  // Drag of 2 leaves about 1.41 of this speed after 50 steps. A smooth exponential decay would
  // leave about 1.35, which the 0.05 margin just rejects, so the check pins down the per-step
  // formula.
  d->SetVelocity(Vector3(10, 0, 0));
  auto* f = floating->GetComponent<Rigidbody>();
  // Set before the torque is added, so all three axes are already locked when the step handles it.
  f->SetConstraints(RigidbodyConstraints::FreezeRotation);
  f->AddTorque(Vector3(10, 10, 10), ForceMode::VelocityChange);
  ctx.Simulate(1.0);

  // One second is 50 steps, each adding 9.81 * 0.02 = 0.196 downwards. There is no ground in this
  // scene to stop the fall.
  EXPECT_NEAR(falling->GetComponent<Rigidbody>()->Velocity().y, -9.81f, 0.2f);
  // Compared exactly, since a body with no gravity, no push and locked rotation must not drift at
  // all.
  EXPECT_EQ(floating->GetTransform().Position(), Vector3(5, 50, 0));
  EXPECT_EQ(glm::length(f->AngularVelocity()), 0.0f);
  // 50 steps of 1 / (1 + 2 * 0.02).
  EXPECT_NEAR(d->Velocity().x, 10.0f * std::pow(1.0f / 1.04f, 50.0f), 0.05f);
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
}

TEST(Rigidbody, TeleportAndKinematicSwitch) {
  testing_support::TestContext ctx(kStep);
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    box = &MakeBox(s, "box", Vector3(0, 0.5f, 0), Vector3(1), true);
  });
  auto* body = box->GetComponent<Rigidbody>();
  ctx.StepFrames(5);
  // Moves the resting box through the body, not the transform; the object must show the new place
  // after one step.
  body->SetPosition(Vector3(3, 5, 0));
  ctx.StepFrames(1);
  EXPECT_NEAR(box->GetTransform().Position().x, 3.0f, 1e-4f);
  // The step after the teleport already applies gravity, but that costs only about 0.004 of
  // height, so 4.9 still tells a teleport from a failed one.
  EXPECT_GT(box->GetTransform().Position().y, 4.9f);

  body->SetKinematic(true);
  ctx.StepFrames(30);  // kinematic: no fall
  // A free fall over these 30 steps would have dropped the box by nearly 1.8.
  EXPECT_NEAR(box->GetTransform().Position().y, 5.0f, 0.02f);
  body->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);  // ignored while kinematic
  body->SetKinematic(false);
  ctx.Simulate(3.0);
  // Were the push of 100 stored and released with the switch, the box would still be far up in the
  // air after three seconds. The plain fall from 5 takes about one second, which leaves time to
  // settle.
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
}

// The whirl holds kinematic bodies as children of a moving object: each step the body must
// be where its transform says, so rays find it there.
TEST(Rigidbody, KinematicChildFollowsItsMovingParent) {
  testing_support::TestContext ctx(kStep);
  SceneObject* holder = nullptr;
  ctx.LoadScene([&](Scene& s) {
    holder = &s.CreateObject("holder");
    SceneObject& held = MakeBox(s, "held", Vector3(0, 0, 2), Vector3(1), true, &holder->GetTransform());
    held.GetComponent<Rigidbody>()->SetKinematic(true);
  });
  // Parent moves and turns in every frame, so the body has to follow both. The last pass leaves
  // the holder at x = 10 with a yaw of 90 degrees.
  for (int i = 1; i <= 10; ++i) {
    holder->GetTransform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
    holder->GetTransform().SetEulerAngles(Vector3(0, 9.0f * static_cast<float>(i), 0));
    ctx.StepFrames(1);
  }
  // Local +Z now points along world +X, so the box centre should be at (12, 0, 0).
  const Vector3 expected = holder->GetTransform().TransformPoint(Vector3(0, 0, 2));
  RaycastHit hit;
  // No step runs between the last move and this ray. A body lagging one step behind would be
  // centred near x = 11 and the ray at x = 12 would miss it.
  ASSERT_TRUE(Physics::Raycast(expected + Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->Name(), "held");
  // Top face of a unit box centred at height 0.
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(glm::length(Vector3(hit.point.x, 0, hit.point.z) - Vector3(expected.x, 0, expected.z)), 0.0f, 1e-3f);
}

}  // namespace

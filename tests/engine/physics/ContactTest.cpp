/*
 * Checks the enter, stay and exit callbacks of triggers and collisions by stepping small scenes
 * and comparing what ContactLog components wrote down. Most trigger tests share TriggerScene: they
 * build it inside LoadScene, move the kinematic box with MoveTo, then step frames so that the
 * physics notices the change. The collision tests set up their own bodies and also look at the
 * recorded contact data. Both objects of a pair carry a log where the test needs to see that each
 * side was told.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

constexpr double kStep = 0.02;

// A static trigger at the origin and a kinematic box that moves through it along X.
struct TriggerScene {
  SceneObject* trigger = nullptr;
  SceneObject* mover = nullptr;
  ContactLog* triggerLog = nullptr;
  ContactLog* moverLog = nullptr;

  // The trigger spans x -1 to 1 and the mover is 1 wide, so they overlap while the mover's centre
  // is less than 1.5 from the origin. Starting at -3 keeps them apart, so the first enter comes
  // from a test's own MoveTo. The pointers are valid only after this has run.
  void Build(Scene& s) {
    trigger = &MakeBox(s, "trigger", Vector3(0), Vector3(2), false);
    trigger->GetComponent<Collider>()->SetTrigger(true);
    triggerLog = &trigger->AddComponent<ContactLog>();
    mover = &MakeBox(s, "mover", Vector3(-3, 0, 0), Vector3(1), true);
    mover->GetComponent<Rigidbody>()->SetKinematic(true);
    moverLog = &mover->AddComponent<ContactLog>();
  }
  void MoveTo(float x) { mover->GetTransform().SetPosition(Vector3(x, 0, 0)); }
};

TEST(Triggers, EnterStayAndOneExitOnBothSides) {
  testing_support::TestContext ctx(kStep);
  TriggerScene t;
  ctx.LoadScene([&](Scene& s) { t.Build(s); });
  // Steps of 0.25 are exact in binary, so the loop really reaches 3. The centre is inside the
  // overlap from -1.25 to 1.25, which is 11 positions and leaves ample room for the more than
  // three stays expected below.
  for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
    t.MoveTo(x);
    ctx.StepFrames(1);
  }
  // The extra frames give a repeated exit or a late stay the chance to show up in the logs.
  ctx.StepFrames(5);
  for (ContactLog* log : {t.triggerLog, t.moverLog}) {
    const std::string other = log == t.triggerLog ? "mover" : "trigger";
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ(log->events.front(), "enter:" + other);
    EXPECT_EQ(log->events.back(), "exit:" + other);
    EXPECT_EQ(log->Count("enter:" + other), 1);
    EXPECT_EQ(log->Count("exit:" + other), 1);
    EXPECT_GT(log->Count("stay:" + other), 3);
    EXPECT_EQ(log->Count("hit:" + other), 0);  // triggers never collide
  }
}

TEST(Triggers, SwitchingAColliderOffInsideEndsWithOneExit) {
  // Runs once with the trigger's collider switched off and once with the mover's, since the exit
  // must reach both sides whichever of them goes away.
  for (bool switchTrigger : {true, false}) {
    testing_support::TestContext ctx(kStep);
    TriggerScene t;
    ctx.LoadScene([&](Scene& s) { t.Build(s); });
    t.MoveTo(0.0f);
    ctx.StepFrames(3);
    ASSERT_EQ(t.triggerLog->Count("enter:mover"), 1);
    Collider* off = (switchTrigger ? t.trigger : t.mover)->GetComponent<Collider>();
    off->SetEnabled(false);
    ctx.StepFrames(5);
    EXPECT_EQ(t.triggerLog->events.back(), "exit:mover") << switchTrigger;
    EXPECT_EQ(t.moverLog->events.back(), "exit:trigger") << switchTrigger;
    EXPECT_EQ(t.triggerLog->Count("exit:mover"), 1);
    EXPECT_EQ(t.moverLog->Count("exit:trigger"), 1);
    // Back on while still inside: a fresh enter.
    off->SetEnabled(true);
    ctx.StepFrames(2);
    EXPECT_EQ(t.triggerLog->Count("enter:mover"), 2);
  }
}

// Switches its own object's collider off from inside the enter callback.
class SwitchOffOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { Owner().GetComponent<Collider>()->SetEnabled(false); }
};

TEST(Triggers, ColliderSwitchedOffDuringDispatchGetsItsExitAfterThePass) {
  testing_support::TestContext ctx(kStep);
  TriggerScene t;
  ctx.LoadScene([&](Scene& s) {
    t.Build(s);
    // Added after the log on the same object, and it disables the collider while enter callbacks
    // are still being handed out.
    t.trigger->AddComponent<SwitchOffOnEnter>();
  });
  t.MoveTo(0.0f);
  ctx.StepFrames(4);
  // Comparing the whole list also rules out a stay between enter and exit. The mover's log must
  // still hold its enter, although the trigger's collider may already be off when its turn comes.
  EXPECT_EQ(t.triggerLog->events, (std::vector<std::string>{"enter:mover", "exit:mover"}));
  EXPECT_EQ(t.moverLog->events, (std::vector<std::string>{"enter:trigger", "exit:trigger"}));
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST(Triggers, DestroyedObjectEndsItsContacts) {
  testing_support::TestContext ctx(kStep);
  TriggerScene t;
  ctx.LoadScene([&](Scene& s) { t.Build(s); });
  t.MoveTo(0.0f);
  ctx.StepFrames(3);
  Destroy(t.mover);
  // The mover's own log belongs to the destroyed object, so from here on only the trigger's log is
  // read.
  ctx.StepFrames(3);
  EXPECT_EQ(t.triggerLog->Count("exit:mover"), 1);
  EXPECT_EQ(t.triggerLog->events.back(), "exit:mover");
  EXPECT_EQ(PhysicsWorld::Current().ContactPairCount(), 0u);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST(Triggers, ReachTheBodyObjectOfAChildCollider) {
  testing_support::TestContext ctx(kStep);
  TriggerScene t;
  ContactLog* childLog = nullptr;
  ctx.LoadScene([&](Scene& s) {
    t.Build(s);
    // The mover's collider sits on a child; the body stays on the parent.
    t.mover->GetComponent<Collider>()->SetEnabled(false);
    // With the mover's own collider off, this child is the only shape that can touch the trigger,
    // so an enter in moverLog can only have come through the child.
    SceneObject& part = MakeBox(s, "part", Vector3(0), Vector3(1), false, &t.mover->GetTransform());
    childLog = &part.AddComponent<ContactLog>();
  });
  t.MoveTo(0.0f);
  ctx.StepFrames(2);
  EXPECT_EQ(childLog->Count("enter:trigger"), 1);
  EXPECT_EQ(t.moverLog->Count("enter:trigger"), 1);
  EXPECT_EQ(t.triggerLog->Count("enter:part"), 1);
  ASSERT_NE(t.trigger->GetComponent<Collider>(), nullptr);
}

TEST(Collisions, ContactsCarryPointsNormalsAndBothColliders) {
  testing_support::TestContext ctx(kStep);
  SceneObject* ground = nullptr;
  SceneObject* ball = nullptr;
  ctx.LoadScene([&](Scene& s) {
    ground = &MakeGround(s);
    ball = &s.CreateObject("ball");
    ball->GetTransform().SetPosition(Vector3(2, 3, 1));
    ball->AddComponent<SphereCollider>().SetRadius(0.5f);
    ball->AddComponent<Rigidbody>();
  });
  auto& groundLog = ground->AddComponent<ContactLog>();
  auto& ballLog = ball->AddComponent<ContactLog>();
  // The ball's underside starts 2.5 m up, a fall of about 0.7 s under normal gravity, so 1.5 s
  // covers the landing and some rest. The single hit expected below means that resting must not
  // report a new enter.
  ctx.Simulate(1.5);

  ASSERT_EQ(ballLog.Count("hit:ground"), 1);
  ASSERT_EQ(groundLog.Count("hit:ball"), 1);
  const Collision& seenByBall = ballLog.collisions.front();
  ASSERT_GE(seenByBall.ContactCount(), 1u);
  const ContactPoint& c = seenByBall.GetContact(0);
  EXPECT_NEAR(c.point.x, 2.0f, 0.05f);
  EXPECT_NEAR(c.point.y, 0.0f, 0.15f);  // the ball sinks in up to one step of its fall
  EXPECT_NEAR(c.point.z, 1.0f, 0.05f);
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_EQ(c.thisCollider, ball->GetComponent<Collider>());
  EXPECT_EQ(c.otherCollider, ground->GetComponent<Collider>());
  // The rigidbody field describes the other side: null here because the ground has no body, while
  // the ground's record names the ball's body.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.GameObject(), ground);
  EXPECT_GT(glm::length(seenByBall.relativeVelocity), 5.0f);  // fell about 2.5 m

  const Collision& seenByGround = groundLog.collisions.front();
  // Each side gets the normal pointing towards itself, so the same contact reads +1 for the ball
  // and -1 for the ground.
  EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(seenByGround.thisCollider, ground->GetComponent<Collider>());
  EXPECT_EQ(seenByGround.rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_EQ(seenByGround.GameObject(), ball);

  // Lifting the ball well clear of the ground ends the contact, which both logs must show as one
  // exit.
  ball->GetComponent<Rigidbody>()->SetPosition(Vector3(2, 10, 1));
  ctx.StepFrames(3);
  EXPECT_EQ(ballLog.Count("unhit:ground"), 1);
  EXPECT_EQ(groundLog.Count("unhit:ball"), 1);
}

TEST(Collisions, StaticAndKinematicPairsReportNothing) {
  testing_support::TestContext ctx(kStep);
  SceneObject* wall = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    // A 1 m box centred at 0.5 has its underside at y 0, exactly on the top of the ground, so the
    // pair does touch and the silence comes from the kinds of body.
    wall = &MakeBox(s, "wall", Vector3(0, 0.5f, 0), Vector3(1), true);
    wall->GetComponent<Rigidbody>()->SetKinematic(true);
  });
  auto& log = wall->AddComponent<ContactLog>();
  ctx.StepFrames(10);
  EXPECT_TRUE(log.events.empty());
}

}  // namespace

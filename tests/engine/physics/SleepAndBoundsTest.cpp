#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// Where a ray straight down at (x, z) meets something, and what it meets.
std::string HitBelow(float x, float z, float& y) {
  RaycastHit hit;
  if (!Physics::Raycast(Vector3(x, 20, z), Vector3(0, -1, 0), hit)) return "";
  y = hit.point.y;
  return hit.collider->Name();
}

TEST(RigidbodySleep, RestingBoxSleepsAndWakesWhenHitPushedMovedOrItsSupportGoes) {
  testing_support::TestContext ctx(kStep);
  SceneObject* ground = nullptr;
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) {
    ground = &MakeGround(s);
    box = &MakeBox(s, "box", Vector3(0, 0.6f, 0), Vector3(1), true);
  });
  auto* body = box->GetComponent<Rigidbody>();
  ctx.Simulate(4.0);
  ASSERT_TRUE(body->IsSleeping());

  // Hit: a second box lands on it and wakes it through the contact.
  SceneObject& top = MakeBox(ctx.runtime().Scenes().Active(), "top", Vector3(0, 3, 0), Vector3(1), true);
  auto* topBody = top.GetComponent<Rigidbody>();
  ctx.Simulate(0.7);
  EXPECT_FALSE(body->IsSleeping());
  ctx.Simulate(5.0);
  ASSERT_TRUE(body->IsSleeping());
  ASSERT_TRUE(topBody->IsSleeping());
  EXPECT_NEAR(top.GetTransform().Position().y, 1.5f, 0.05f);

  // Pushed, given a velocity, moved by code: each wakes the body at once.
  body->AddForce(Vector3(0, 0, 1), ForceMode::Impulse);
  EXPECT_FALSE(body->IsSleeping());
  ctx.Simulate(5.0);
  ASSERT_TRUE(body->IsSleeping() && topBody->IsSleeping());
  body->SetVelocity(Vector3(1, 0, 0));
  EXPECT_FALSE(body->IsSleeping());
  ctx.Simulate(5.0);
  ASSERT_TRUE(body->IsSleeping() && topBody->IsSleeping());
  topBody->GetTransform().SetPosition(Vector3(4, 0.5f, 0));  // set on the object, not the body
  ctx.StepFrames(1);
  EXPECT_FALSE(topBody->IsSleeping());
  ctx.Simulate(5.0);
  ASSERT_TRUE(body->IsSleeping() && topBody->IsSleeping());
  Physics::SetGravity(Vector3(0, -9.81f, 1.0f));  // a new pull reaches bodies at rest
  EXPECT_FALSE(body->IsSleeping());
  Physics::SetGravity(Vector3(0, -9.81f, 0));
  ctx.Simulate(5.0);
  ASSERT_TRUE(body->IsSleeping() && topBody->IsSleeping());

  // The ground goes: nothing may stay hanging in the air asleep.
  ground->SetActive(false);
  ctx.Simulate(0.5);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_FALSE(topBody->IsSleeping());
  EXPECT_LT(box->GetTransform().Position().y, -0.5f);
  EXPECT_LT(top.GetTransform().Position().y, -0.5f);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST(RigidbodySleep, BodiesThatMayNotSleepStayAwake) {
  testing_support::TestContext ctx(kStep);
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    box = &MakeBox(s, "box", Vector3(0, 0.5f, 0), Vector3(1), true);
  });
  auto* body = box->GetComponent<Rigidbody>();
  body->SetCanSleep(false);
  ctx.Simulate(4.0);
  EXPECT_FALSE(body->IsSleeping());
  body->SetCanSleep(true);
  ctx.Simulate(4.0);
  EXPECT_TRUE(body->IsSleeping());
}

// Fixed colliders are not refreshed each step, so a change must reach the broadphase itself.
// Rays straight down pass only where the collider now is, never through its old bounds.
TEST(PhysicsBounds, MovedOrResizedStaticColliderIsFoundWhereItNowIs) {
  testing_support::TestContext ctx(kStep);
  SceneObject* wall = nullptr;
  ctx.LoadScene([&](Scene& s) {
    wall = &MakeBox(s, "wall", Vector3(0, 0, 5), Vector3(1), false);
    MakeBox(s, "post", Vector3(0, 0, -5), Vector3(1), false);
  });
  ctx.StepFrames(10);
  float y = 0.0f;
  EXPECT_EQ(HitBelow(0, 5, y), "wall");

  wall->GetTransform().SetPosition(Vector3(10, 0, 5));
  ctx.StepFrames(1);
  EXPECT_EQ(HitBelow(10, 5, y), "wall");
  EXPECT_EQ(HitBelow(0, 5, y), "");
  ctx.StepFrames(200);  // long still, then moved again
  wall->GetTransform().SetPosition(Vector3(20, 0, 5));
  ctx.StepFrames(1);
  EXPECT_EQ(HitBelow(20, 5, y), "wall");
  EXPECT_EQ(HitBelow(10, 5, y), "");

  wall->GetComponent<BoxCollider>()->SetSize(Vector3(5, 1, 1));
  EXPECT_EQ(HitBelow(22, 5, y), "wall");  // at once, no step needed
  ctx.StepFrames(1);
  EXPECT_EQ(HitBelow(22, 5, y), "wall");
  EXPECT_EQ(HitBelow(0, -5, y), "post");  // never moved, still there
}

// A step looks only at the objects that report a change: a fixed collider moved by its parent,
// or one whose layer changed, must still report it.
TEST(PhysicsBounds, FixedColliderMovedWithItsParentOrGivenAnotherLayerIsSeenAtTheNextStep) {
  testing_support::TestContext ctx(kStep);
  Layers::SetCollision(9, 0, false);
  SceneObject* holder = nullptr;
  SceneObject* floor = nullptr;
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) {
    for (int i = 0; i < 30; ++i) MakeBox(s, "post", Vector3(-10.0f - 2.0f * i, 0, -5), Vector3(1), false);
    holder = &s.CreateObject("holder");
    holder->GetTransform().SetPosition(Vector3(0, 0, 5));
    MakeBox(s, "wall", Vector3(0), Vector3(1), false, &holder->GetTransform());
    floor = &MakeBox(s, "floor", Vector3(10, -0.5f, -10), Vector3(4, 1, 4), false);
    box = &MakeBox(s, "box", Vector3(10, 0.5f, -10), Vector3(1), true);
  });
  ctx.Simulate(4.0);
  auto* body = box->GetComponent<Rigidbody>();
  ASSERT_TRUE(body->IsSleeping());
  float y = 0.0f;
  EXPECT_EQ(HitBelow(0, 5, y), "wall");

  holder->GetTransform().SetPosition(Vector3(5, 0, 5));
  ctx.StepFrames(1);
  EXPECT_EQ(HitBelow(5, 5, y), "wall");
  EXPECT_EQ(HitBelow(0, 5, y), "");

  // The floor moves to a layer the box's does not collide with: the box wakes and falls.
  ASSERT_EQ(box->Layer(), 0);
  floor->SetLayer(9);
  ctx.Simulate(1.0);
  EXPECT_LT(box->GetTransform().Position().y, -1.0f);
  Layers::Reset();
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST(PhysicsBounds, SleepingBodyMovedByCodeIsFoundAtItsNewPlace) {
  testing_support::TestContext ctx(kStep);
  SceneObject* box = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    box = &MakeBox(s, "box", Vector3(0, 0.5f, 0), Vector3(1), true);
  });
  auto* body = box->GetComponent<Rigidbody>();
  ctx.Simulate(4.0);
  ASSERT_TRUE(body->IsSleeping());
  float y = 0.0f;
  EXPECT_EQ(HitBelow(0, 0, y), "box");

  body->SetPosition(Vector3(5, 0.5f, 5));  // through the body: at once
  EXPECT_EQ(HitBelow(5, 5, y), "box");
  EXPECT_EQ(HitBelow(0, 0, y), "ground");
  ctx.Simulate(4.0);
  ASSERT_TRUE(body->IsSleeping());
  box->GetTransform().SetPosition(Vector3(-5, 0.5f, 0));  // through the object: at the next step
  ctx.StepFrames(1);
  EXPECT_EQ(HitBelow(-5, 0, y), "box");
  EXPECT_NEAR(y, 1.0f, 0.02f);
  EXPECT_EQ(HitBelow(5, 5, y), "ground");
}

// Moves its object along +X at a fixed speed each physics step, while switched on.
class Conveyor : public Component {
 public:
  float speed = 5.0f;
  bool on = true;
  void OnPhysicsStep() override {
    if (!on) return;
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vector3(speed * Time::DeltaTime(), 0, 0));
  }
};

// Distant traffic drives kinematically and gets a dynamic body near the player: the body must
// hand over both ways without a jump, a stale velocity, stale bounds or a wrong sleep state.
TEST(RigidbodyKinematicSwitch, HandsOverBetweenScriptedAndSimulatedMotion) {
  testing_support::TestContext ctx(kStep);
  SceneObject* car = nullptr;
  Conveyor* drive = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    car = &MakeBox(s, "car", Vector3(0, 0.5f, 0), Vector3(1), true);
    drive = &car->AddComponent<Conveyor>();
    drive->on = false;
  });
  auto* body = car->GetComponent<Rigidbody>();
  Transform& t = car->GetTransform();
  ctx.Simulate(4.0);
  ASSERT_TRUE(body->IsSleeping());

  // Asleep to kinematic: awake, held still, no fall even when lifted.
  body->SetKinematic(true);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_EQ(body->Velocity(), Vector3(0.0f));
  t.SetPosition(Vector3(0, 2, 0));
  ctx.StepFrames(10);
  EXPECT_NEAR(t.Position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-3f);

  // Driven by code: its velocity is that of its moves, and rays find it where it is.
  drive->on = true;
  ctx.StepFrames(20);
  EXPECT_NEAR(t.Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(t.Position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-2f);
  float y = 0.0f;
  EXPECT_EQ(HitBelow(2.0f, 0, y), "car");
  EXPECT_NEAR(y, 2.5f, 1e-3f);
  EXPECT_EQ(HitBelow(0.0f, 0, y), "ground");

  // Released: rolls on at the speed it had and falls from where it was.
  drive->on = false;
  body->SetKinematic(false);
  EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-2f);
  EXPECT_FALSE(body->IsSleeping());
  ctx.StepFrames(10);
  EXPECT_NEAR(t.Position().x, 3.0f, 0.05f);
  EXPECT_LT(t.Position().y, 1.95f);
  ctx.Simulate(5.0);
  EXPECT_NEAR(t.Position().y, 0.5f, 0.03f);
  EXPECT_TRUE(body->IsSleeping());

  // Held still while kinematic, then released: it starts from rest.
  body->SetKinematic(true);
  t.SetPosition(Vector3(-3, 4, 0));
  ctx.StepFrames(5);
  EXPECT_EQ(HitBelow(-3, 0, y), "car");
  EXPECT_NEAR(y, 4.5f, 1e-3f);
  body->SetKinematic(false);
  EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-3f);
  ctx.Simulate(3.0);
  EXPECT_NEAR(t.Position().x, -3.0f, 0.05f);
  EXPECT_NEAR(t.Position().y, 0.5f, 0.03f);
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace

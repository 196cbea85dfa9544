/*
 * Builds a car from one dynamic box and four child wheels, then checks that the wheels hold it up,
 * push it forward and set off a trigger. The car must settle first, since the height and ground
 * force readings assume it is at rest, and the motor is switched on after them.
 */
#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

TEST(WheelCollider, CarriesItsBodyDrivesAndTouchesTriggers) {
  testing_support::TestContext ctx(0.02);
  SceneObject* car = nullptr;
  std::vector<WheelCollider*> wheels;
  ContactLog* gate = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    SceneObject& trigger = MakeBox(s, "gate", Vector3(0, 0.5f, 8), Vector3(6, 1, 1), false);
    trigger.GetComponent<Collider>()->SetTrigger(true);
    // Logs contacts under keys made of the event and the other object's name, so the wheels must
    // keep the name "wheel" for the count at the end.
    gate = &trigger.AddComponent<ContactLog>();
    car = &MakeBox(s, "car", Vector3(0, 1.2f, 0), Vector3(2, 0.5f, 4), true);
    car->GetComponent<Rigidbody>()->SetMass(1000.0f);
    for (float x : {-1.0f, 1.0f}) {
      for (float z : {-1.5f, 1.5f}) {
        SceneObject& w = s.CreateObject("wheel", &car->GetTransform());
        // Puts the wheel at the height of the box's underside, which is half of 0.5 below its
        // centre.
        w.GetTransform().SetLocalPosition(Vector3(x, -0.25f, z));
        auto& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = 0.4f;
        wheels.push_back(&wheel);
      }
    }
  });
  ctx.Simulate(2.0);
  const float restY = car->GetTransform().Position().y;
  EXPECT_GT(restY, 0.6f);  // held up by the springs, not lying on the ground (0.25)
  EXPECT_LT(restY, 1.3f);
  for (WheelCollider* w : wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->Name(), "ground");
    // The weight of about 9810 shared by four wheels is roughly 2450 each, so 1000 allows for
    // uneven load yet rejects a wheel that barely touches.
    EXPECT_GT(hit.force, 1000.0f);
  }
  // Equal torque on all four wheels, so left and right balance and the car should keep straight.
  for (WheelCollider* w : wheels) w->motorTorque = 400.0f;
  ctx.Simulate(3.0);
  EXPECT_GT(car->GetTransform().Position().z, 5.0f);
  EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 0.5f);
  // The gate begins at z = 7.5 and the front wheels start at 1.5, so they must roll about 6 to
  // reach it. Being a trigger, it reports them without blocking the car.
  EXPECT_GT(gate->Count("enter:wheel"), 0);
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace

/*
 * Drops, sinks or drives a hull in a simulated pool and checks where it ends up. Pool builds the
 * scene and keeps pointers to the hull's components; the tests step its context, then compare the
 * body's pose with Rest() and Level(). Controls are handed to the motor only after the hull has
 * had time to settle.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "kits/car_physics/BoatController.h"
#include "kits/car_physics/Buoyancy.h"
#include "kits/control/ControlState.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

constexpr float kSurface = 0.0f;
constexpr float kPointsBelow = 0.4f;  // the float points under the body's origin

// A pool 40 m across whose top is the surface at 0, and a 900 kg hull dropped or held at a
// height, with its four float points 0.4 m under its origin.
struct Pool {
  explicit Pool(const Vector3& at, const Quaternion& turn = Quaternion(1, 0, 0, 0), bool boat = false) {
    ctx.LoadScene([&](Scene& s) {
      SceneObject& water = s.CreateObject("water");
      water.SetTag("Water");
      // The volume is 10 m deep and centred 5 m under the surface, so it spans y -10 to 0; as a
      // trigger it lets the hull sink in instead of landing on top.
      water.GetTransform().SetPosition({0, kSurface - 5.0f, 0});
      auto& volume = water.AddComponent<BoxCollider>();
      volume.SetSize({40, 10, 40});
      volume.SetTrigger(true);
      SceneObject& hull = s.CreateObject("hull");
      hull.GetTransform().SetPositionAndRotation(at, turn);
      hull.AddComponent<BoxCollider>().SetSize({2.4f, 1.0f, 6.0f});
      body = &hull.AddComponent<Rigidbody>();
      body->SetMass(900.0f);
      body->SetCanSleep(false);
      floats = &hull.AddComponent<kits::Buoyancy>();
      // The points lie inside the 2.4 by 6 m hull, 0.1 m above its bottom at -0.5.
      floats->floatPoints = {{-1, -kPointsBelow, 2.2f}, {1, -kPointsBelow, 2.2f}, {-1, -kPointsBelow, -2.6f},
                             {1, -kPointsBelow, -2.6f}};
      if (boat) motor = &hull.AddComponent<kits::BoatController>();
    });
  }
  // Height of the origin when the float points sit one draft under the surface: a draft of 0.3
  // would give 0 - 0.3 + 0.4 = 0.1.
  float Rest() const { return kSurface - floats->draft + kPointsBelow; }
  // The cosine of the tilt from vertical: 0.999 allows about 2.6 degrees, 0.95 about 18.
  float Level() const { return glm::dot(body->GetTransform().Up(), Vector3(0, 1, 0)); }

  testing_support::TestContext ctx;
  Rigidbody* body = nullptr;
  kits::Buoyancy* floats = nullptr;
  kits::BoatController* motor = nullptr;
};

TEST(Buoyancy, AHullDroppedOrPushedUnderSettlesAtItsDraftAndLevel) {
  struct Case {
    const char* what;
    Vector3 at;
    Quaternion turn;
  };
  const Case cases[] = {
      {"dropped from 3 m", {0, 3, 0}, Quaternion(1, 0, 0, 0)},
      {"pushed 1.5 m under", {0, -1.5f, 0}, Quaternion(1, 0, 0, 0)},
      {"dropped listing 25 degrees", {0, 1, 0}, EulerToQuaternion({10, 0, 25})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pool pool(c.at, c.turn);
    pool.ctx.Simulate(6.0);
    EXPECT_TRUE(pool.floats->InWater());
    EXPECT_NEAR(pool.body->GetTransform().Position().y, pool.Rest(), 0.03f);
    EXPECT_GT(pool.Level(), 0.999f);
    EXPECT_LT(glm::length(pool.body->Velocity()), 0.05f) << "settled, not bobbing";
  }
}

TEST(Buoyancy, OutOfTheWaterItFallsAndBesideThePoolNothingHoldsItUp) {
  // Beside the pool (x 30: past its 20 m half width) the hull just falls.
  Pool pool({30, 1, 0});
  pool.ctx.Simulate(1.0);
  EXPECT_FALSE(pool.floats->InWater());
  EXPECT_LT(pool.body->GetTransform().Position().y, -2.0f);
}

kits::ControlState AheadTurning() {
  kits::ControlState ahead;
  ahead.throttle = 1.0f;
  ahead.steer = 0.5f;
  return ahead;
}

TEST(Buoyancy, TheBoatMotorsAheadAndTurnsOnlyInTheWater) {
  {
  // The inner scope destroys this pool and its context before the dry one is built. Starting at z
  // -15 keeps the 6 m hull inside the edge at -20 and leaves room ahead.
  Pool pool({0, 0.1f, -15}, Quaternion(1, 0, 0, 0), true);
  pool.ctx.Simulate(2.0);
  pool.motor->Drive(AheadTurning());
  pool.ctx.Simulate(2.0);
  const Vector3 at = pool.body->GetTransform().Position();
  EXPECT_GT(at.z, -5.0f) << "went ahead, +z";
  EXPECT_GT(pool.motor->SpeedKmh(), 20.0f);
  EXPECT_GT(std::abs(pool.body->GetTransform().EulerAngles().y), 10.0f) << "turned";
  EXPECT_NEAR(at.y, pool.Rest(), 0.3f) << "still afloat";
  EXPECT_GT(pool.Level(), 0.95f);
  }

  // On dry land the same controls do nothing.
  Pool dry({100, 0, 0}, Quaternion(1, 0, 0, 0), true);
  SceneObject& ground = CreateObject("ground");
  // The top is at -1 + 0.5 = -0.5, just where the bottom of the 1 m high hull starts, so it rests
  // there without a drop.
  ground.GetTransform().SetPosition({100, -1.0f, 0});
  ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
  dry.ctx.Simulate(1.0);
  dry.motor->Drive(AheadTurning());
  dry.ctx.Simulate(1.0);
  EXPECT_LT(std::abs(dry.motor->SpeedKmh()), 1.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/rideables/JetCustomControl.h"
#include "kits/control/ControlState.h"
#include "tests/support/TestContext.h"

using engine::Vector3;
using game::JetCustomControl;

namespace {

// A jet standing on a wide floor, as the city fits it: a box hull on a body that turns only
// about its up (its pitch and bank are the flight's).
struct Field {
  Field() {
    ctx.LoadScene([&](engine::Scene& s) {
      engine::SceneObject& ground = s.CreateObject("Ground");
      ground.GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
      ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(2000.0f, 1.0f, 2000.0f));
      engine::SceneObject& o = s.CreateObject("Jet");
      auto& hull = o.AddComponent<engine::BoxCollider>();
      hull.SetSize(Vector3(4.0f, 2.0f, 9.6f));
      hull.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
      auto& body = o.AddComponent<engine::Rigidbody>();
      body.SetMass(1200.0f);
      body.SetDrag(0.3f);
      body.SetAngularDrag(1.5f);
      body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
      engine::SceneObject& hum = s.CreateObject("EngineSound", &o.GetTransform());
      sound = &hum.AddComponent<engine::AudioSource>();
      jet = &o.AddComponent<JetCustomControl>();
      jet->HelicopterModel = &body;
      jet->HelicopterSound = sound;
      jet->TurnForce = 40.0f;
    });
  }
  void Drive(float throttle, float steer, float climb = 0.0f) {
    kits::ControlState c;
    c.throttle = throttle;
    c.steer = steer;
    c.climb = climb;
    jet->Drive(c);
  }
  engine::Transform& T() { return jet->GetTransform(); }

  testing_support::TestContext ctx;
  JetCustomControl* jet = nullptr;
  engine::AudioSource* sound = nullptr;
};

}  // namespace

// Started on the ground, the engine comes up to speed and lifts the jet; the stick forward and
// to the right flies it on, climbing, turning right and banked into the turn with its nose
// down; let go, the bank and pitch level out again.
TEST(JetCustomControl, TheJetClimbsAndBanksIntoATurn) {
  Field f;
  EXPECT_TRUE(f.jet->StartCheck);
  EXPECT_TRUE(f.jet->IsOnGround);
  f.ctx.Simulate(0.5);
  EXPECT_TRUE(f.jet->IsOnGround) << "standing on the floor";
  f.ctx.Simulate(2.5);
  EXPECT_FALSE(f.jet->StartCheck) << "the engine has started";
  EXPECT_FLOAT_EQ(f.jet->EngineForce(), JetCustomControl::kStartedEngine);
  EXPECT_GT(f.T().Position().y, 3.0f) << "the started engine lifts it";
  EXPECT_FALSE(f.jet->IsOnGround);

  const Vector3 from = f.T().Position();
  const Vector3 heading = f.T().Forward();
  f.Drive(1.0f, 1.0f);
  f.ctx.Simulate(3.0);
  const Vector3 at = f.T().Position();
  EXPECT_GT(at.y - from.y, 10.0f) << "climbed";
  EXPECT_GT(glm::dot(at - from, heading), 20.0f) << "flew ahead";
  EXPECT_GT(glm::cross(heading, f.T().Forward()).y, 0.2f) << "turned right (clockwise from above)";
  EXPECT_LT(f.T().Right().y, -0.3f) << "banked: the right wing dips into the turn";
  EXPECT_LT(f.T().Forward().y, -0.15f) << "nose down as it flies on";

  f.Drive(0.0f, 0.0f);
  f.ctx.Simulate(6.0);
  EXPECT_NEAR(f.T().Right().y, 0.0f, 0.05f) << "levelled out";
  EXPECT_NEAR(f.T().Forward().y, 0.0f, 0.05f);
}

// The climb and sink controls move the engine between its stops (about 150 up, 10 down) and
// the engine's pitch follows it to 1.2 from an engine force of 48.
TEST(JetCustomControl, TheEngineStaysWithinItsStopsAndItsPitchSaturates) {
  Field f;
  f.ctx.Simulate(3.0);  // started
  f.jet->SetEngineForce(149.9f);
  f.Drive(0.0f, 0.0f, 1.0f);
  f.ctx.Simulate(1.0);
  EXPECT_GE(f.jet->EngineForce(), 149.9f) << "climbing raises it";
  EXPECT_LT(f.jet->EngineForce(), JetCustomControl::kMaxClimbEngine + 0.011f);
  EXPECT_FLOAT_EQ(f.sound->pitch, 1.2f);
  f.jet->SetEngineForce(10.3f);
  f.Drive(0.0f, 0.0f, -1.0f);
  f.ctx.Simulate(1.0);
  EXPECT_LE(f.jet->EngineForce(), 10.3f) << "sinking lowers it";
  EXPECT_GT(f.jet->EngineForce(), JetCustomControl::kMinSinkEngine - 0.021f);
  EXPECT_NEAR(f.sound->pitch, f.jet->EngineForce() / 40.0f, 1e-4f);
  struct Case {
    float force, pitch;
  } cases[] = {{0.0f, 0.0f}, {20.0f, 0.5f}, {40.0f, 1.0f}, {48.0f, 1.2f}, {90.0f, 1.2f}, {-5.0f, 0.0f}};
  for (const Case& c : cases) {
    f.jet->SetEngineForce(c.force);
    EXPECT_FLOAT_EQ(f.sound->pitch, c.pitch) << c.force;
  }
}

// Above its ceiling the engine neither lifts nor climbs it: held on the climb it comes back
// under the ceiling instead of going on up.
TEST(JetCustomControl, AboveItsCeilingTheJetSinksBackUnderIt) {
  Field f;
  f.jet->ceiling = 30.0f;
  f.ctx.Simulate(3.0);
  f.Drive(1.0f, 0.0f, 1.0f);
  f.ctx.Simulate(12.0);
  EXPECT_LT(f.T().Position().y, 32.0f);
  EXPECT_GT(f.T().Position().y, 20.0f) << "but flies just under it";
}

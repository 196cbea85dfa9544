#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/effects/ParticleHitTest.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

struct ParticleFixture : ::testing::Test {
  TestContext ctx;
  ParticleSystem* system = nullptr;

  void Load(bool playOnActivation) {
    ctx.LoadScene([&](Scene& s) {
      system = &s.CreateObject("Sparks").AddComponent<ParticleSystem>();
      system->playOnActivation = playOnActivation;
      system->emissionRate = 30.0f;
      system->startLifetime = 0.5f;
    });
  }
};

}  // namespace

TEST_F(ParticleFixture, PlaysOnActivationAtItsRateAndHidingClearsIt) {
  Load(true);
  EXPECT_TRUE(system->IsPlaying());
  ctx.Simulate(0.25);  // 15 frames of 1/60 s at 30 a second
  EXPECT_NEAR(static_cast<double>(system->ParticleCount()), 7.0, 1.0);
  ctx.Simulate(1.0);  // lifetimes of 0.5 s cap what is alive at about 15
  EXPECT_NEAR(static_cast<double>(system->ParticleCount()), 15.0, 1.0);
  for (const Particle& p : system->Particles()) EXPECT_GT(p.position.z, 0.0f);  // emitted along forward

  system->Owner().SetActive(false);
  EXPECT_EQ(system->ParticleCount(), 0u);
  EXPECT_FALSE(system->IsPlaying());
  system->Owner().SetActive(true);
  EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleFixture, EmitWorksWithEmissionOffAndStopLetsParticlesLiveOut) {
  Load(false);
  system->emissionEnabled = false;
  system->Play();
  ctx.Simulate(0.5);
  EXPECT_EQ(system->ParticleCount(), 0u);
  system->Emit(5);
  EXPECT_EQ(system->ParticleCount(), 5u);

  system->emissionEnabled = true;
  system->Stop();
  EXPECT_FALSE(system->IsEmitting());
  ctx.Simulate(0.25);
  EXPECT_EQ(system->ParticleCount(), 5u);  // no new ones, the old ones still alive
  ctx.Simulate(0.5);
  EXPECT_EQ(system->ParticleCount(), 0u);
  EXPECT_FALSE(system->IsPlaying());

  system->maxParticles = 3;
  system->Emit(10);
  EXPECT_EQ(system->ParticleCount(), 3u);
}

TEST_F(ParticleFixture, SimulateAdvancesByHandAndTakesOverFromTheFrame) {
  Load(false);
  system->looping = false;
  system->duration = 1.0f;
  system->Play();
  system->Simulate(0.1f);
  EXPECT_EQ(system->ParticleCount(), 3u);
  EXPECT_TRUE(system->IsPaused());
  ctx.Simulate(1.0);  // paused: frames do not move it
  EXPECT_EQ(system->ParticleCount(), 3u);
  // Past its one-second duration a non-looping system stops emitting, then ends.
  for (int i = 0; i < 20; ++i) system->Simulate(0.1f);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_EQ(system->ParticleCount(), 0u);
  EXPECT_FALSE(system->IsPlaying());
}

namespace {

// A wall across +z at z = 3 stands in for the physics world.
struct WallAhead : engine::ParticleHitTest {
  SceneObject* wall = nullptr;
  int tests = 0;
  bool Segment(const Vector3& from, const Vector3& to, std::uint32_t, engine::ParticleHit& hit) override {
    ++tests;
    if (from.z > 3.0f || to.z < 3.0f) return false;
    const float t = (3.0f - from.z) / (to.z - from.z);
    hit.object = wall;
    hit.point = from + (to - from) * t;
    hit.normal = Vector3(0, 0, -1);
    return true;
  }
};

struct Struck : Component {
  std::vector<std::string> by;
  void OnParticleCollision(SceneObject& other) override { by.push_back(other.Name()); }
};

}  // namespace

// Colliding particles are tested at their low rate, die where they meet the wall, and both
// the emitter's components and the wall's are told, once per particle.
TEST_F(ParticleFixture, CollidingParticlesStopAtWhatTheyMeetAndTellBothSides) {
  Load(true);
  auto world = std::make_shared<WallAhead>();
  ctx.runtime().GetServices().Set<engine::ParticleHitTest>(world);
  Struck* wall = nullptr;
  Struck* emitter = nullptr;
  ctx.runtime().Scenes().Active().CreateObject("Wall");
  world->wall = engine::FindObject("Wall");
  wall = &world->wall->AddComponent<Struck>();
  emitter = &system->Owner().AddComponent<Struck>();
  system->startSpeed = 10.0f;
  system->coneAngle = 0.0f;
  system->startLifetime = 2.0f;
  system->collision = true;
  system->collisionInterval = 0.1f;
  ctx.Simulate(1.0);
  EXPECT_GT(system->Collisions(), 15u) << "most of a second of particles reached the wall";
  EXPECT_EQ(wall->by.size(), system->Collisions());
  EXPECT_EQ(emitter->by.size(), system->Collisions());
  ASSERT_FALSE(wall->by.empty());
  EXPECT_EQ(wall->by.front(), "Sparks");
  EXPECT_EQ(emitter->by.front(), "Wall");
  for (const Particle& p : system->Particles()) EXPECT_LE(p.position.z, 3.0f + 1e-3f) << "none got through";
  EXPECT_LE(world->tests, 11 * 30) << "tested ten times a second, not every frame";
  // Off, they fly through.
  system->collision = false;
  const std::size_t before = system->Collisions();
  ctx.Simulate(0.5);
  EXPECT_EQ(system->Collisions(), before);
  bool beyond = false;
  for (const Particle& p : system->Particles()) beyond = beyond || p.position.z > 3.0f;
  EXPECT_TRUE(beyond);
}

#include <gtest/gtest.h>

#include "engine/effects/ParticleSystem.h"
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

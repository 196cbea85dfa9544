/*
 * Checks the ring timing of a pickup spot by stepping a simulated scene and counting the one-shots
 * its audio source is still playing.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/pickups/CallForPickup.h"
#include "tests/support/TestContext.h"

namespace {

// A spot that rings a 0.2 s tone: once as its scene starts, then every 4 s.
TEST(CallForPickup, RingsOnceEveryFourSeconds) {
  testing_support::TestContext ctx;
  engine::AudioSource* source = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    engine::SceneObject& spot = s.CreateObject("Spot");
    source = &spot.AddComponent<engine::AudioSource>();
    source->playOnActivation = false;
    auto& ring = spot.AddComponent<game::CallForPickup>();
    ring.a_source = source;
    ring.callClip = engine::AudioClip::Melody("ring", {1319.0f, 1568.0f}, 0.1f);
  });
  ctx.StepFrames(1);
  EXPECT_EQ(source->OneShotCount(), 1u) << "rings at once";
  ctx.Simulate(1.0);
  EXPECT_EQ(source->OneShotCount(), 0u) << "and stops";
  ctx.Simulate(3.0);
  EXPECT_EQ(source->OneShotCount(), 1u) << "again 4 s after the first";
  // 7.5 s have now gone by, so the ring at 4 s is over and the one at 8 s is not yet due; the next
  // 0.6 s end about 0.1 s into it.
  ctx.Simulate(3.5);
  EXPECT_EQ(source->OneShotCount(), 0u);
  ctx.Simulate(0.6);
  EXPECT_EQ(source->OneShotCount(), 1u) << "and every 4 s on";
}

}  // namespace

/*
 * Checks a beam weapon's state, fade level and damage over simulated time, against one target ten
 * units ahead. Each test builds the fixture, drives the beam through its trigger calls, advances
 * the arena by frames or seconds, then reads the state, the level or the health the target has
 * lost. State and level are read only after at least one frame has run since the last trigger
 * call.
 */
#include <gtest/gtest.h>

#include "game/vehicle_combat/weapons/BeamWeaponUnit.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::BeamState;
using tarsk::kestrel::BeamWeaponUnit;

namespace {

struct BeamRange {
  kit_arena::Arena arena;
  engine::SceneObject* target = nullptr;
  BeamWeaponUnit* beam = nullptr;

  BeamRange() {
    target = &arena.Target("target", {0, 0, 10});
    beam = &arena.Object("beam", {0, 0, 0}).AddComponent<BeamWeaponUnit>();
    beam->healthModifier.defaultDamageValue = 100.0f;  // per second
    arena.ctx.StepFrames(1);
  }
  float Lost() const { return kit_arena::Arena::Lost(*target); }
};

}  // namespace

TEST(KitBeam, DamagesPerSecondWhileOnAndNothingWhileFadingOutOrOff) {
  BeamRange r;
  r.arena.ctx.Simulate(0.5);
  EXPECT_EQ(r.Lost(), 0.0f) << "an idle beam is off";

  r.beam->StartTriggering();
  r.arena.ctx.Simulate(1.0);
  EXPECT_EQ(r.beam->GetBeamState(), BeamState::Sustaining);
  // The tolerance is two frames' worth, about 3.33. Scaling damage by a linear 0.15 s fade-in
  // would cost about 7.5 and fail here, so the beam has to pay in full from the start.
  EXPECT_NEAR(r.Lost(), 100.0f, 100.0f / 60 * 2) << "a second's worth, paid per frame";

  r.beam->StopTriggering();
  const float held = r.Lost();
  r.arena.ctx.StepFrames(2);
  EXPECT_EQ(r.beam->GetBeamState(), BeamState::FadingOut);
  r.arena.ctx.Simulate(1.0);
  EXPECT_EQ(r.beam->GetBeamState(), BeamState::Off);
  EXPECT_FLOAT_EQ(r.Lost(), held);
}

TEST(KitBeam, AShortPressFadesOutFromTheLevelItReachedAndAReleaseResumesFromThere) {
  BeamRange r;
  r.beam->StartTriggering();
  r.arena.ctx.Simulate(0.1);
  // The fade-in lasts 0.15 s, so 0.1 s reaches about 0.67. One frame of 1/60 s moves the level by
  // 0.11, which the tolerance of 0.12 just covers.
  EXPECT_NEAR(r.beam->BeamLevel(), 0.1f / 0.15f, 0.12f);
  const float reached = r.beam->BeamLevel();
  r.beam->StopTriggering();
  r.arena.ctx.StepFrames(2);
  EXPECT_LT(r.beam->BeamLevel(), reached);
  // The two bounds together reject a fade-out that restarts from 1 and one that drops straight to
  // 0.
  EXPECT_GT(r.beam->BeamLevel(), reached - 0.2f) << "a fade-out starts from the level reached";
  const float fading = r.beam->BeamLevel();
  r.beam->StartTriggering();
  r.arena.ctx.StepFrames(2);
  EXPECT_EQ(r.beam->GetBeamState(), BeamState::FadingIn);
  EXPECT_GT(r.beam->BeamLevel(), fading) << "and a new press resumes the fade-in from there";
}

TEST(KitBeam, APulsedBeamCannotBeRetriggeredUntilItsPulseEnds) {
  BeamRange r;
  r.beam->isPulsed = true;
  r.beam->TriggerOnce();
  r.arena.ctx.StepFrames(1);
  EXPECT_EQ(r.beam->GetBeamState(), BeamState::Pulsing);
  EXPECT_FALSE(r.beam->CanTrigger());
  // One frame plus 0.8 s outlasts the 0.75 s pulse, which ends without a StopTriggering call.
  r.arena.ctx.Simulate(0.8);
  EXPECT_EQ(r.beam->GetBeamState(), BeamState::Off);
  EXPECT_TRUE(r.beam->CanTrigger());
  EXPECT_NEAR(r.Lost(), 75.0f, 100.0f / 60 * 2) << "0.75 s of damage";
}

TEST(KitBeam, ZeroFadeTimesAreInstant) {
  BeamRange r;
  r.beam->beamFadeInTime = 0.0f;
  r.beam->beamFadeOutTime = 0.0f;
  r.beam->StartTriggering();
  r.arena.ctx.StepFrames(2);
  EXPECT_FLOAT_EQ(r.beam->BeamLevel(), 1.0f);
  r.beam->StopTriggering();
  r.arena.ctx.StepFrames(3);
  EXPECT_EQ(r.beam->GetBeamState(), BeamState::Off);
  EXPECT_FLOAT_EQ(r.beam->BeamLevel(), 0.0f);
}

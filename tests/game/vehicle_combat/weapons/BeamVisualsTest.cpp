/*
 * Checks how a beam's level drives what is drawn. Triggering takes the beam from off through
 * fading in to sustaining, and releasing fades it out again. The effect renderers follow the
 * level, and the scroller moves the line's texture and shades its end colours. The tests step a
 * few frames to stop in the middle of a fade and simulate longer to get past it, checking the
 * beam's state before its visuals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/weapons/BeamTextureScroller.h"
#include "game/vehicle_combat/weapons/BeamWeaponUnit.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::AnimatedRenderer;
using tarsk::kestrel::BeamState;
using tarsk::kestrel::BeamTextureScroller;
using tarsk::kestrel::BeamWeaponUnit;

namespace {

// A beam at a target whose near face is 9 m out, drawn by a line, with two glows that follow
// its level: one fading by alpha, one keeping its own alpha (a halo that only shows and hides).
struct LitBeam {
  kit_arena::Arena arena;
  BeamWeaponUnit* beam = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::LineRenderer* glow = nullptr;
  engine::LineRenderer* halo = nullptr;

  LitBeam() {
    arena.Target("target", {0, 0, 10});
    engine::SceneObject& unit = arena.Object("beam", {0, 0, 0});
    beam = &unit.AddComponent<BeamWeaponUnit>();
    line = &arena.Object("line", {0, 0, 0}, &unit.GetTransform()).AddComponent<engine::LineRenderer>();
    line->startColor = {0.2f, 0.6f, 1.0f, 1.0f};
    line->endColor = {0.2f, 0.6f, 1.0f, 0.5f};
    glow = &arena.Object("glow", {0, 0, 0}, &unit.GetTransform()).AddComponent<engine::LineRenderer>();
    halo = &arena.Object("halo", {0, 0, 0}, &unit.GetTransform()).AddComponent<engine::LineRenderer>();
    halo->GetMaterial().SetColor("_TintColor", {1.0f, 0.5f, 0.0f, 0.8f});
    beam->lineRenderer = line;
    beam->effectsRenderers.push_back({glow, "_Color", false});
    beam->effectsRenderers.push_back({halo, "_TintColor", true});
    // One frame before triggering lets the idle beam hide its effects, which the first test checks
    // straight away.
    arena.ctx.StepFrames(1);
  }
  float GlowAlpha() const { return glow->GetMaterial().GetColor("_Color").a; }
};

}  // namespace

TEST(KitBeamVisuals, EffectsRenderersFollowTheBeamLevelThroughEveryState) {
  LitBeam b;
  EXPECT_FALSE(b.glow->IsEnabled()) << "off: hidden";
  EXPECT_FALSE(b.halo->IsEnabled());

  b.beam->StartTriggering();
  // Five frames end partway through the fade, where the level is above 0 but still below 1.
  b.arena.ctx.StepFrames(5);
  ASSERT_EQ(b.beam->GetBeamState(), BeamState::FadingIn);
  EXPECT_TRUE(b.glow->IsEnabled());
  EXPECT_FLOAT_EQ(b.GlowAlpha(), b.beam->BeamLevel());
  EXPECT_LT(b.GlowAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(b.halo->GetMaterial().GetColor("_TintColor").a, 0.8f) << "its own alpha is kept";

  b.arena.ctx.Simulate(0.5);
  ASSERT_EQ(b.beam->GetBeamState(), BeamState::Sustaining);
  EXPECT_FLOAT_EQ(b.GlowAlpha(), 1.0f);

  b.beam->StopTriggering();
  b.arena.ctx.StepFrames(6);
  ASSERT_EQ(b.beam->GetBeamState(), BeamState::FadingOut);
  EXPECT_FLOAT_EQ(b.GlowAlpha(), b.beam->BeamLevel());
  EXPECT_GT(b.GlowAlpha(), 0.0f);
  EXPECT_LT(b.GlowAlpha(), 1.0f);

  b.arena.ctx.Simulate(0.5);
  ASSERT_EQ(b.beam->GetBeamState(), BeamState::Off);
  EXPECT_FALSE(b.glow->IsEnabled());
  EXPECT_FALSE(b.halo->IsEnabled());
}

TEST(KitBeamVisuals, AnOverrideColourReplacesTheRenderersOwn) {
  LitBeam b;
  b.beam->overrideEffectsColors = true;
  b.beam->effectsColorOverride = {0.0f, 1.0f, 0.0f, 1.0f};
  b.beam->StartTriggering();
  b.arena.ctx.StepFrames(3);
  const engine::Vector4 glow = b.glow->GetMaterial().GetColor("_Color");
  EXPECT_EQ(engine::Vector3(glow), engine::Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(glow.a, b.beam->BeamLevel());
  // The halo had an alpha of 0.8. It now shows the override's 1, unscaled by the level, while the
  // glow takes the level as its alpha.
  EXPECT_EQ(b.halo->GetMaterial().GetColor("_TintColor"), engine::Vector4(0, 1, 0, 1)) << "alpha kept: the override's";
}

TEST(KitBeamVisuals, TheTextureScrollsAlongTheBeamOnlyWhileItIsOn) {
  LitBeam b;
  b.arena.ctx.StepFrames(3);
  EXPECT_EQ(b.line->GetMaterial().GetTextureOffset("_MainTex"), engine::Vector2(0.0f)) << "an idle beam stands still";

  b.beam->StartTriggering();
  b.arena.ctx.Simulate(0.3);
  // This reference stays tied to the live material, so later reads through it see the current
  // offset and scale.
  const engine::Material& m = b.line->GetMaterial();
  const double now = engine::Time::SinceStart();
  // The texture moves 5 repeats a second backwards, and fmod keeps just the fraction with its
  // sign: at 0.35 s, -1.75 becomes -0.75. The time runs from the start of the clock, not from the
  // trigger.
  const float offset = static_cast<float>(std::fmod(-5.0 * now, 1.0));
  EXPECT_NEAR(m.GetTextureOffset("_MainTex").x, offset, 1e-4f);
  // Each metre takes 0.005 of a repeat, so the 9 m to the target's near face give 0.045.
  EXPECT_NEAR(m.GetTextureScale("_MainTex").x, 9.0f * 0.005f, 1e-4f) << "repeats over the length to the hit";
  EXPECT_FLOAT_EQ(m.GetTextureScale("_MainTex").y, 1.0f);

  // What is drawn: the bands under each end of the line shade its own colours, alpha untouched.
  const float atStart = BeamTextureScroller::Band(m.GetTextureOffset("_MainTex").x);
  // The far end lies one full scale beyond the offset, so its band differs from the one at the
  // start.
  const float atEnd = BeamTextureScroller::Band(m.GetTextureOffset("_MainTex").x + m.GetTextureScale("_MainTex").x);
  // After many frames the colour is still the original times one band. The shading has to start
  // from the original colours each time, or the line would get darker with every frame.
  EXPECT_NEAR(b.line->startColor.b, 1.0f * atStart, 1e-5f);
  EXPECT_NEAR(b.line->startColor.r, 0.2f * atStart, 1e-5f);
  EXPECT_NEAR(b.line->endColor.g, 0.6f * atEnd, 1e-5f);
  EXPECT_FLOAT_EQ(b.line->endColor.a, 0.5f);

  // A copy, because the next frame writes a new colour into the line.
  const engine::Vector4 before = b.line->startColor;
  b.arena.ctx.StepFrames(1);
  EXPECT_NE(b.line->startColor, before) << "the bands move along from frame to frame";

  b.beam->StopTriggering();
  b.arena.ctx.Simulate(1.0);
  ASSERT_EQ(b.beam->GetBeamState(), BeamState::Off);
  // Also a copy, since m follows the material. A beam that is off keeps the offset where it
  // stopped and does not go back to zero.
  const engine::Vector2 stopped = m.GetTextureOffset("_MainTex");
  b.arena.ctx.StepFrames(3);
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), stopped);
}

TEST(KitBeamVisuals, ABeamIntoTheOpenRepeatsOverItsWholeRange) {
  LitBeam b;
  // Turned towards +x, the beam passes the target on +z and hits nothing, so its length is the
  // full range: 400 * 0.005 = 2 repeats.
  b.beam->GetTransform().SetRotation(engine::LookRotation({1, 0, 0}));
  b.beam->range = 400.0f;
  b.beam->StartTriggering();
  b.arena.ctx.StepFrames(3);
  EXPECT_NEAR(b.line->GetMaterial().GetTextureScale("_MainTex").x, 400.0f * 0.005f, 1e-4f);
}

TEST(KitBeamVisuals, BandsStayInRangeForAnyCoordinate) {
  // Infinity and NaN have no position within a repeat, yet a band must still come back from 0.5 to
  // 1. A NaN result would fail both comparisons.
  for (float u : {0.0f, 0.25f, 0.5f, -0.75f, 123.4f, INFINITY, NAN}) {
    const float band = BeamTextureScroller::Band(u);
    EXPECT_GE(band, 0.5f) << u;
    EXPECT_LE(band, 1.0f) << u;
  }
  EXPECT_FLOAT_EQ(BeamTextureScroller::Band(0.0f), 1.0f);
  // The band is brightest at the start of a repeat and close to its lowest halfway through.
  EXPECT_LT(BeamTextureScroller::Band(0.5f), 0.6f);
}

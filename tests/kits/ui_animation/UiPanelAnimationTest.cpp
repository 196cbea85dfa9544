/*
 * Plays a panel's in, out and custom animations on an image under a canvas and checks scale,
 * alpha, visibility and completion reports as frames pass. The fixture leaves the panel hidden, so
 * PlayIn has to activate it, and PlayOut hides it again when it finishes. Completion reaches the
 * caller through the callback given to the play call, and for PlayIn also through the InComplete
 * event.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kits/ui_animation/UiPanelAnimation.h"
#include "tests/support/TestContext.h"

using namespace engine;
using kits::UiPanelAnimation;

namespace {

class PanelAnimation : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  SceneObject* panel = nullptr;
  UiPanelAnimation* anim = nullptr;
  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      panel = &s.CreateObject("insufficientCash", &canvas.GetTransform());
      panel->AddComponent<Image>(Vector4(1, 1, 1, 0.8f));
      anim = &panel->AddComponent<UiPanelAnimation>();
      // Tests start from a hidden panel; one that needs it visible without PlayIn has to activate
      // it first.
      panel->SetActive(false);
    });
  }
};

TEST_F(PanelAnimation, InShowsThePanelAndGrowsItEvenWhilePaused) {
  Time::SetTimeScale(0.0f);
  int done = 0;
  int heard = 0;
  anim->InComplete().Subscribe([&] { ++heard; });
  anim->PlayIn([&] { ++done; });
  EXPECT_TRUE(panel->IsActiveInHierarchy());
  // No frame has run yet: PlayIn itself sets the scale to zero, so the panel never appears at full
  // size before it starts to grow.
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vector3(0.0f));
  ctx.Simulate(0.15);
  EXPECT_GT(panel->GetTransform().LocalScale().x, 0.1f);
  EXPECT_TRUE(anim->IsPlaying());
  ctx.Simulate(0.3);
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vector3(1.0f));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(PanelAnimation, OutShrinksThenHidesAndRestoresTheRestScale) {
  anim->PlayIn();
  ctx.Simulate(0.5);
  bool done = false;
  anim->PlayOut([&] { done = true; });
  ctx.Simulate(0.1);
  EXPECT_TRUE(panel->IsActiveInHierarchy());
  ctx.Simulate(0.3);
  EXPECT_TRUE(done);
  EXPECT_FALSE(panel->IsActiveSelf());
  // The scale goes back to 1 once the panel is hidden, so it does not stay shrunk for whoever
  // shows it next.
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vector3(1.0f));
  // Out on a panel that is already hidden just completes.
  int again = 0;
  anim->PlayOut([&] { ++again; });
  // There is nothing to animate, so the callback runs inside the call, before any frame is
  // stepped.
  EXPECT_EQ(again, 1);
}

TEST_F(PanelAnimation, FadeKeepsThePanelsOwnAlpha) {
  anim->SetStyle(UiPanelAnimation::Style::Fade);
  anim->PlayIn();
  ctx.StepFrames(1);
  EXPECT_LT(panel->GetComponent<Image>()->Colour().a, 0.1f);
  ctx.Simulate(0.5);
  // The fade ends at the 0.8 the image was created with and not at full opacity.
  EXPECT_NEAR(panel->GetComponent<Image>()->Colour().a, 0.8f, 1e-3f);
}

TEST_F(PanelAnimation, CustomPulseReturnsToRest) {
  panel->SetActive(true);
  bool done = false;
  anim->PlayCustom([&] { done = true; });
  ctx.Simulate(0.12);
  EXPECT_GT(panel->GetTransform().LocalScale().x, 1.1f);
  ctx.Simulate(0.2);
  EXPECT_TRUE(done);
  EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1.0f, 1e-5f);
}

}  // namespace

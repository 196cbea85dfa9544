/*
 * Checks small decorative components by stepping a bare test scene a fixed number of frames and
 * comparing against values worked out by hand. Thirty frames are half a second, so each expected
 * angle, fill or light level follows from the frame count.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/decor/DestroyParent.h"
#include "game/decor/GenericRotation.h"
#include "game/decor/ImageFill.h"
#include "game/decor/LightAnimator.h"
#include "game/decor/RotatorX.h"
#include "game/decor/wheelRotation.h"
#include "tests/support/TestContext.h"

namespace {

using engine::SceneObject;

// Reads the turn about the vertical axis in degrees, which suits the two rotators; the wheel turns
// about x and is compared as a quaternion instead.
float Yaw(const SceneObject& o) { return o.GetTransform().LocalEulerAngles().y; }

// The turning decorations: by the second (rotators) or by the frame (the wheel).
TEST(Decorations, RotatorsTurnBySecondAndTheWheelByFrame) {
  testing_support::TestContext ctx;
  SceneObject *rotator = nullptr, *generic = nullptr, *wheel = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    rotator = &s.CreateObject("Rotator");
    rotator->AddComponent<game::RotatorX>();
    generic = &s.CreateObject("Generic");
    auto& g = generic->AddComponent<game::GenericRotation>();
    g.RotationTransform = {0.0f, 1.0f, 0.0f};
    g.RotationSpeed = 30.0f;
    wheel = &s.CreateObject("Wheel");
    wheel->AddComponent<game::wheelRotation>();
  });
  ctx.StepFrames(30);  // half a second
  // Half a second gives 50 degrees, a rate of 100 a second, while the generic one makes 30 * 0.5 =
  // 15. The wheel's 300 degrees are 10 for each of the 30 frames.
  EXPECT_NEAR(Yaw(*rotator), 50.0f, 0.01f);
  EXPECT_NEAR(Yaw(*generic), 15.0f, 0.01f);
  const engine::Quaternion expected = glm::angleAxis(glm::radians(300.0f), engine::Vector3(1.0f, 0.0f, 0.0f));
  // A quaternion and its negative are the same rotation, so the absolute dot product is 1 whenever
  // the two match.
  EXPECT_NEAR(std::abs(glm::dot(wheel->GetTransform().LocalRotation(), expected)), 1.0f, 1e-4f);
}

// The fill runs up to whole, back down to nothing and up again; the light plays its curve once
// after being switched on; a detached effect stays where it was when its parent moves.
TEST(Decorations, FillPingPongsLightPlaysOnceAndTheEffectGoesFree) {
  testing_support::TestContext ctx;
  engine::Image* image = nullptr;
  game::ImageFill* fill = nullptr;
  engine::Light* light = nullptr;
  SceneObject *parent = nullptr, *effect = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& ui = s.CreateObject("Fill");
    image = &ui.AddComponent<engine::Image>();
    image->SetFillAmount(0.0f);
    fill = &ui.AddComponent<game::ImageFill>();
    fill->fillImage = image;
    fill->fillValue = 1.0f;
    fill->fillSpeed = 2.0f;  // whole in half a second
    SceneObject& lamp = s.CreateObject("Lamp");
    light = &lamp.AddComponent<engine::Light>();
    auto& anim = lamp.AddComponent<game::LightAnimator>();
    anim.m_Light = light;
    anim.maxIntensity = 4.0f;
    // Rises from 0 to 0.5 over one second, so at 0.25 s it stands at 0.125, and times the maximum
    // of 4 the light is at 0.5.
    anim.intensityCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    parent = &s.CreateObject("Spawner");
    effect = &s.CreateObject("Effect", &parent->GetTransform());
    effect->AddComponent<game::DestroyParent>();
  });
  ctx.StepFrames(15);
  EXPECT_NEAR(image->FillAmount(), 0.5f, 0.05f);
  EXPECT_NEAR(light->intensity, 4.0f * 0.5f * 0.25f, 0.1f) << "a quarter of the way along the curve";
  ctx.StepFrames(20);
  EXPECT_TRUE(!fill->isFill) << "full, now emptying";
  ctx.StepFrames(30);
  // After 65 frames, about 1.08 s, the fill has gone up, come down and just begun to rise again.
  EXPECT_LT(image->FillAmount(), 0.5f);
  EXPECT_NEAR(light->intensity, 0.5f, 1e-4f) << "the curve's end value once it has played";
  EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
  parent->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  // A still attached effect would have been carried along to x = 5.
  EXPECT_EQ(effect->GetTransform().Position(), engine::Vector3(0.0f));
}

}  // namespace

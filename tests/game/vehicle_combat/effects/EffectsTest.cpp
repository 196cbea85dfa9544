/*
 * Builds a small scene for each effects component and checks what it writes to materials and
 * transforms. A test sets the component's fields inside the LoadScene callback, keeps raw pointers
 * to what it made there, then calls the component directly and lets time pass through the context.
 * Results are read back from the renderer or transform, along with the component's own flags. Time
 * moves by frames of a sixtieth of a second in StepFrames and by seconds in Simulate, so expected
 * values follow from the elapsed time over the component's period.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/effects/CurveAnimationsController.h"
#include "game/vehicle_combat/effects/CurveScaler.h"
#include "game/vehicle_combat/effects/EffectsColorManager.h"
#include "game/vehicle_combat/effects/FlashController.h"
#include "game/vehicle_combat/effects/SwapMaterial.h"
#include "tests/support/TestContext.h"

using engine::AnimationCurve;
using engine::Material;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// Each call makes a separate material, so two with the same name are still different objects; the
// tint and swap tests depend on that.
std::shared_ptr<Material> Paint(const char* name, const Vector4& colour) {
  return std::make_shared<Material>(name, colour);
}

}  // namespace

TEST(Effects, AFlashRisesAndFadesOverItsPeriodAndStoresItsLevelClamped) {
  testing_support::TestContext ctx;
  tarsk::kestrel::FlashController* flash = nullptr;
  engine::MeshRenderer* muzzle = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& o = s.CreateObject("Muzzle");
    muzzle = &o.AddComponent<engine::MeshRenderer>();
    muzzle->SetMaterial(Paint("Flash", Vector4(1.0f)));
    flash = &o.AddComponent<tarsk::kestrel::FlashController>();
    flash->vfxRenderers.emplace_back(muzzle);
    flash->flashPeriod = 0.1f;
  });
  auto alpha = [&] { return muzzle->GetMaterial().GetColor("_TintColor").a; };
  EXPECT_EQ(alpha(), 0.0f);
  // The stored level stops at 1 while the alpha written to the material keeps the full 1.5, so the
  // two are checked separately.
  flash->SetLevel(1.5f);
  EXPECT_EQ(flash->flashLevel, 1.0f);
  EXPECT_EQ(alpha(), 1.5f);
  // Puts the alpha back to zero first, so that what is read after the next frames comes from Flash
  // and not from the 1.5 above.
  flash->SetLevel(0.0f);
  flash->Flash();
  ctx.StepFrames(3);  // 0.05 s of a linear fade from 1
  // Half of the 0.1 s period has gone: 1 - 0.05 / 0.1 = 0.5. One frame moves the level by about
  // 0.17, so a frame too many or too few would fail the 0.02 tolerance.
  EXPECT_NEAR(alpha(), 0.5f, 0.02f);
  // Nine frames in all make 0.15 s, past the period, so the alpha must rest at exactly zero.
  ctx.StepFrames(6);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_FALSE(flash->flashStarted);
}

TEST(Effects, TheEffectsColourTintsEachRendererKeepingItsBrightnessAndAlpha) {
  testing_support::TestContext ctx;
  tarsk::kestrel::EffectsColorManager* tint = nullptr;
  engine::MeshRenderer *dim = nullptr, *bright = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& o = s.CreateObject("Exhaust");
    dim = &s.CreateObject("Dim", &o.GetTransform()).AddComponent<engine::MeshRenderer>();
    dim->SetMaterial(Paint("Glow", Vector4(0.4f, 0.4f, 0.4f, 0.5f)));
    bright = &s.CreateObject("Bright", &o.GetTransform()).AddComponent<engine::MeshRenderer>();
    bright->SetMaterial(Paint("Glow", Vector4(1.0f, 0.0f, 0.0f, 1.0f)));
    tint = &o.AddComponent<tarsk::kestrel::EffectsColorManager>();
    tint->effectsColor = Vector4(0, 0, 1, 1);
    tint->effectsRenderers = {dim, bright};
  });
  tint->SetAlpha(0.5f);
  ctx.StepFrames(1);
  const Vector4 a = dim->GetMaterial().Color(), b = bright->GetMaterial().Color();
  for (int k = 0; k < 4; ++k) {
    // Brightness here is the strongest channel of the renderer's own paint: 0.4 for the grey and 1
    // for the pure red, where an average would give a third. Alpha is the paint's own times the
    // one set: 0.5 * 0.5 = 0.25 for the grey and 1 * 0.5 = 0.5 for the red.
    EXPECT_NEAR(a[k], Vector4(0, 0, 0.4f, 0.25f)[k], 1e-5f) << k;
    EXPECT_NEAR(b[k], Vector4(0, 0, 1.0f, 0.5f)[k], 1e-5f) << k;
  }
}

TEST(Effects, CurveAnimationsRecoilOnceAndBlendByStrength) {
  testing_support::TestContext ctx;
  tarsk::kestrel::CurveAnimationsController* recoil = nullptr;
  SceneObject* barrel = nullptr;
  SceneObject* breech = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& gun = s.CreateObject("Gun");
    barrel = &s.CreateObject("Barrel", &gun.GetTransform());
    barrel->GetTransform().SetLocalPosition(Vector3(0, 0, 2));
    breech = &s.CreateObject("Breech", &gun.GetTransform());
    recoil = &gun.AddComponent<tarsk::kestrel::CurveAnimationsController>();
    tarsk::kestrel::CurveAnimation slide;
    slide.animatedTransform = barrel;
    slide.startPosition = Vector3(0, 0, 2);
    slide.endPosition = Vector3(0, 0, 1);
    slide.curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    tarsk::kestrel::CurveAnimation kick;
    kick.animatedTransform = breech;
    kick.type = tarsk::kestrel::CurveAnimationType::Rotation;
    kick.endRotation = Vector3(-20, 0, 0);
    kick.curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    recoil->curveAnimations = {slide, kick};
  });
  ctx.StepFrames(1);
  // The first argument is the place along the curve, the second the strength. At the end of the
  // curve the slide is at z 1, and a quarter of the way there from the rest at 2 is 1.75; a
  // quarter of the 20 degree kick is 5.
  recoil->Animate(1.0f, 0.25f);
  EXPECT_NEAR(barrel->GetTransform().LocalPosition().z, 1.75f, 1e-4f);
  EXPECT_NEAR(engine::AngleDegrees(breech->GetTransform().LocalRotation(), engine::IdentityRotation()), 5.0f, 1e-2f);
  recoil->Animate(0.5f, 0.5f);  // half way along, at half strength: half way back toward the rest pose
  EXPECT_NEAR(barrel->GetTransform().LocalPosition().z, 0.5f * 1.5f + 0.5f * 2.0f, 1e-4f);
  // Half way along the kick is 10 degrees, and half strength leaves 5.
  EXPECT_NEAR(engine::AngleDegrees(breech->GetTransform().LocalRotation(), engine::IdentityRotation()), 5.0f, 1e-2f);

  int finished = 0;
  // Subscribed after the two calls to Animate, so the count covers the one shot alone.
  recoil->shotFinishedCallback.Subscribe([&] { ++finished; });
  recoil->PlayOneShot();
  ctx.Simulate(0.5);
  EXPECT_LT(barrel->GetTransform().LocalPosition().z, 1.7f) << "mid-shot the barrel is back";
  // The curve ends at 1, the fully recoiled pose, so finding the barrel at z 2 afterwards shows
  // that finishing a shot restores the rest pose instead of keeping the last sample.
  ctx.Simulate(0.6);
  EXPECT_NEAR(barrel->GetTransform().LocalPosition().z, 2.0f, 1e-4f) << "and home at the end";
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(recoil->animating);
}

TEST(Effects, TheCurveScalerGrowsItsObjectOnceAlongTheCurve) {
  testing_support::TestContext ctx;
  tarsk::utilities::CurveScaler* scaler = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    scaler = &s.CreateObject("Shield").AddComponent<tarsk::utilities::CurveScaler>();
    scaler->animationTime = 0.5f;
    // The curve's 0 to 1 is stretched over animationTime: 0.25 s of 0.5 s samples it at 0.5, which
    // gives a scale of 1.
    scaler->scaleCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
  });
  scaler->Animate();
  ctx.Simulate(0.25);
  // One frame changes the scale by about 0.067, so the tolerance allows for one frame of
  // difference but not two.
  EXPECT_NEAR(scaler->GetTransform().LocalScale().x, 1.0f, 0.08f);
  // Runs to 0.75 s, past the end; the scale stays at the curve's last value, unlike the recoil,
  // which goes home.
  ctx.Simulate(0.5);
  EXPECT_EQ(scaler->GetTransform().LocalScale(), Vector3(2.0f));
  EXPECT_FALSE(scaler->animating);
}

TEST(Effects, SwappingMaterialsMatchesByNameAndRevertingBringsThemBack) {
  testing_support::TestContext ctx;
  auto hull = Paint("Hull", Vector4(1.0f));
  auto holo = Paint("Hologram", Vector4(0, 1, 1, 0.5f));
  auto glass = Paint("Glass", Vector4(1.0f));
  engine::MeshRenderer* body = nullptr;
  tarsk::kestrel::SwapMaterial* swap = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& mech = s.CreateObject("Mech");
    body = &s.CreateObject("Body", &mech.GetTransform()).AddComponent<engine::MeshRenderer>();
    // The renderer wears a different object from the listed hull, with a suffix on its name, so
    // comparing pointers would miss it. The glass is in no swap item and must keep its slot.
    body->SetMaterials({Paint("Hull (Instance)", Vector4(1.0f)), glass});
    swap = &mech.AddComponent<tarsk::kestrel::SwapMaterial>();
    swap->swapMaterialItems.push_back({hull, holo});
  });
  ASSERT_EQ(swap->meshRenderers.size(), 1u);
  swap->Swap();
  EXPECT_EQ(body->SharedMaterials()[0], holo) << "a renderer's own copy of the hull is matched too";
  EXPECT_EQ(body->SharedMaterials()[1], glass);
  swap->Revert();
  // Reverting puts in the hull from the swap item, not the instance the renderer wore at first.
  EXPECT_EQ(body->SharedMaterials()[0], hull);
  EXPECT_EQ(body->SharedMaterials()[1], glass);
}

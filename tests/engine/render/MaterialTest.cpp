/*
 * Checks how mesh renderers share, copy and replace materials, and how a material stores its named
 * properties. The fixture gives two renderers the same material; tests then edit either that
 * shared object or the copy GetMaterial makes for one renderer, and read the draw colours back to
 * see who was affected. The last test uses a material on its own, with no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/CheckFailure.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// The fixture holds its own reference to the shared material, so a test can still edit it after a
// renderer has switched to a copy.
struct MaterialFixture : ::testing::Test {
  TestContext ctx;
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;
  std::shared_ptr<Material> shared = std::make_shared<Material>("Robot_Skin", Vector4(1, 0, 0, 1));

  void SetUp() override {
    ctx.LoadScene([&](Scene& s) {
      a = &s.CreateObject("A").AddComponent<MeshRenderer>();
      b = &s.CreateObject("B").AddComponent<MeshRenderer>(PrimitiveMesh::Sphere);
    });
    a->SetMaterial(shared);
    b->SetMaterial(shared);
  }
};

}  // namespace

TEST_F(MaterialFixture, SharedEditsShowEverywhereButOwnCopiesStayLocal) {
  shared->SetColor(Vector4(0, 1, 0, 1));
  EXPECT_EQ(b->DrawColour(), Vector4(0, 1, 0, 1));

  // The first GetMaterial copies, so this edit stays on A; later calls keep returning the copy.
  a->GetMaterial().SetColor(Vector4(0, 0, 1, 1));
  // The copy has taken the slot, so SharedMaterial now returns the copy and no longer the
  // fixture's material.
  EXPECT_EQ(&a->GetMaterial(), a->SharedMaterial().get());
  EXPECT_EQ(a->DrawColour(), Vector4(0, 0, 1, 1));
  EXPECT_EQ(b->DrawColour(), Vector4(0, 1, 0, 1));
  EXPECT_EQ(a->GetMaterial().Name(), "Robot_Skin");

  // Assigning a material again shares it again.
  a->SetMaterial(shared);
  // Had A kept its blue copy, this edit would not reach it.
  shared->SetColor(Vector4(1, 1, 0, 1));
  EXPECT_EQ(a->DrawColour(), Vector4(1, 1, 0, 1));
}

TEST_F(MaterialFixture, ArraysReplaceEverySlotAndSlotsAreChecked) {
  auto other = std::make_shared<Material>("Glow");
  // The single slot from SetUp gives way to three. The null entry still counts as a slot.
  a->SetMaterials({other, shared, nullptr});
  ASSERT_EQ(a->SharedMaterials().size(), 3u);
  EXPECT_EQ(a->SharedMaterial(), other);
  a->GetMaterial(2).SetFloat("_RimOpacity", 0.5f);  // an empty slot gets a default material of its own
  EXPECT_FLOAT_EQ(a->SharedMaterials()[2]->GetFloat("_RimOpacity"), 0.5f);
  // With three slots the valid indices are 0 to 2.
  EXPECT_THROW(a->GetMaterial(3), CheckFailure);
  EXPECT_THROW(a->GetMaterial(-1), CheckFailure);

  MeshRenderer* bare = nullptr;
  ctx.LoadScene([&](Scene& s) { bare = &s.CreateObject("Bare").AddComponent<MeshRenderer>(); }, 1);
  // With no material assigned, drawing falls back to opaque white, and the first GetMaterial below
  // adds the one slot.
  EXPECT_EQ(bare->DrawColour(), Vector4(1.0f));
  bare->GetMaterial().SetColor(Vector4(0.5f));
  EXPECT_EQ(bare->SharedMaterials().size(), 1u);
}

TEST(Material, NamedPropertiesDefaultsAndTheMainColourAlias) {
  Material m("Beam");
  // Reading a property that was never set gives a default instead of failing: zeros, except for
  // the texture scale, which is one.
  EXPECT_FALSE(m.HasProperty("_TintColor"));
  EXPECT_EQ(m.GetColor("_TintColor"), Vector4(0.0f));
  EXPECT_FLOAT_EQ(m.GetFloat("_Scale"), 0.0f);
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.0f));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1.0f));

  // "_Color" and the main colour are one value, so it is written through each name and read
  // through the other.
  m.SetColor("_Color", Vector4(0.2f, 0.3f, 0.4f, 1.0f));
  EXPECT_EQ(m.Color(), Vector4(0.2f, 0.3f, 0.4f, 1.0f));
  m.SetColor(Vector4(1.0f));
  EXPECT_EQ(m.GetColor("_Color"), Vector4(1.0f));

  m.SetVector("_EffectPosition0", Vector4(1, 2, 3, 0));
  m.SetColor("_RimColor", Vector4(1, 0, 0, 1));
  m.SetFloat("_Scale", 2.5f);
  m.SetTextureOffset("_MainTex", Vector2(0.25f, 0.0f));
  EXPECT_EQ(m.GetVector("_EffectPosition0"), Vector4(1, 2, 3, 0));
  EXPECT_EQ(m.GetColor("_RimColor"), Vector4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_Scale"), 2.5f);
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.0f));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1.0f));  // setting the offset keeps the scale
  EXPECT_TRUE(m.HasProperty("_RimColor"));
}

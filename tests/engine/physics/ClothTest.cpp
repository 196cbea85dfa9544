#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

float Lowest(const Cloth& cloth) {
  float y = 1e9f;
  for (const Vector3& p : cloth.Particles()) y = std::min(y, p.y);
  return y;
}

TEST(Cloth, HangsBillowsAndDrapesOverCapsules) {
  testing_support::TestContext ctx;
  Cloth* cloth = nullptr;
  CapsuleCollider* capsule = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& chute = s.CreateObject("chute");
    chute.GetTransform().SetPosition(Vector3(0, 10, 0));
    cloth = &chute.AddComponent<Cloth>();
    cloth->SetGrid(9, 9, Vector2(2, 2));
    cloth->damping = 0.7f;
    cloth->tetherDistance = 5.0f;
    SceneObject& bar = s.CreateObject("bar");
    bar.GetTransform().SetPosition(Vector3(0, 8.5f, -1));
    bar.GetTransform().SetEulerAngles(Vector3(0, 0, 90));  // lying along X under the sheet
    capsule = &bar.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(4.0f);
  });
  ASSERT_EQ(cloth->Particles().size(), 81u);
  ctx.Simulate(2.0);
  const float hanging = Lowest(*cloth);
  EXPECT_LT(hanging, 9.0f);  // the free rows fell

  // Strong lift, as when the canopy opens: the sheet rises above its held row.
  cloth->externalAcceleration = Vector3(0, 70, 0);
  cloth->randomAcceleration = Vector3(25, 25, 25);
  ctx.Simulate(1.0);
  float highest = -1e9f;
  for (const Vector3& p : cloth->Particles()) highest = std::max(highest, p.y);
  EXPECT_GT(highest, 10.5f);

  // Back to falling with the bar in the way: no particle ends up inside it.
  cloth->externalAcceleration = Vector3(0);
  cloth->randomAcceleration = Vector3(0);
  cloth->SetCapsuleColliders({capsule});
  ctx.Simulate(2.0);
  for (const Vector3& p : cloth->Particles()) {
    const float dy = p.y - 8.5f, dz = p.z + 1.0f;
    EXPECT_GE(std::sqrt(dy * dy + dz * dz), 0.29f);
  }
  std::vector<DebugLine> lines;
  cloth->DrawDebug(lines);
  EXPECT_FALSE(lines.empty());
}

}  // namespace

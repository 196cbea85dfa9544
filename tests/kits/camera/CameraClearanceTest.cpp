#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "kits/camera/CameraClearance.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// A flyer hovering 20 m up facing +Z with its camera riding 11 m behind and 5 m above it, the
// way the flying forms carry theirs; then a tower face between the two.
TEST(CameraClearance, AWallBetweenTheFormAndItsRidingCameraPullsTheCameraInFrontOfIt) {
  testing_support::TestContext ctx;
  SceneObject* view = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& flyer = s.CreateObject("flyer");
    flyer.GetTransform().SetPosition({0, 20, 0});
    flyer.AddComponent<CharacterMover>().SetCenter({0, 1, 0});
    view = &s.CreateObject("view", &flyer.GetTransform());
    view->GetTransform().SetLocalPosition({0, 5, -11});
    view->AddComponent<kits::CameraClearance>().followed = &flyer;
  });
  ctx.StepFrames(1);
  EXPECT_NEAR(view->GetTransform().Position().z, -11.0f, 0.01f);

  SceneObject& tower = CreateObject("tower");
  tower.GetTransform().SetPosition({0, 20, -10});
  tower.AddComponent<BoxCollider>().SetSize({40, 60, 10});  // its face at z -5
  ctx.StepFrames(1);
  EXPECT_GT(view->GetTransform().Position().z, -5.0f);

  tower.SetActive(false);
  ctx.StepFrames(1);
  EXPECT_GT(view->GetTransform().Position().z, -10.0f) << "eases out, no jump";
  ctx.Simulate(2.0);
  EXPECT_NEAR(view->GetTransform().Position().z, -11.0f, 0.01f);
  EXPECT_NEAR(view->GetTransform().LocalPosition().y, 5.0f, 0.01f) << "back at its spot";
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/MyCameraShake.h"
#include "tests/support/HeldKeys.h"
#include "tests/support/TestContext.h"

namespace {

using engine::Vector3;

// Held fire restarts the shake every frame, so the camera shakes, always within its reach of
// where it sat, until two seconds after the last call, and then stands exactly there again.
TEST(CameraShake, HeldFireShakesUntilTwoSecondsAfterReleaseThenTheCameraIsBack) {
  testing_support::TestContext ctx;
  game::MyCameraShake* shake = nullptr;
  engine::Transform* camera = nullptr;
  const Vector3 home(1.0f, 2.0f, -3.0f);
  ctx.LoadScene([&](engine::Scene& s) {
    engine::SceneObject& o = s.CreateObject("Camera");
    o.GetTransform().SetLocalPosition(home);
    camera = &o.GetTransform();
    shake = &o.AddComponent<game::MyCameraShake>();
  });
  ctx.StepFrames(1);
  EXPECT_EQ(game::MyCameraShake::Instance.Get(), shake);
  for (int i = 0; i < 60; ++i) {  // one second of held fire
    shake->ShakeCamera();
    ctx.StepFrames(1);
    EXPECT_LE(glm::length(camera->LocalPosition() - home), shake->shakeAmount + 1e-4f);
  }
  ctx.Simulate(1.9);
  EXPECT_TRUE(shake->canShake) << "still shaking 1.9 s after release";
  EXPECT_NE(camera->LocalPosition(), home);
  ctx.Simulate(0.2);
  EXPECT_FALSE(shake->canShake);
  EXPECT_EQ(camera->LocalPosition(), home);
  // The Y key shakes it too.
  testing_support::HoldKeys({"Y"}, 0.1, [&] { ctx.StepFrames(1); });
  EXPECT_TRUE(shake->canShake);
}

// The follow closes an eighth of the gap to the target plus its offset each frame.
TEST(CameraFollow, ClosesAnEighthOfTheGapEachFrame) {
  testing_support::TestContext ctx;
  engine::Transform* camera = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    engine::SceneObject& target = s.CreateObject("Target");
    target.GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
    engine::SceneObject& o = s.CreateObject("Camera");
    camera = &o.GetTransform();
    auto& follow = o.AddComponent<game::CameraFollow>();
    follow.target = &target;
    follow.offset = {0.0f, 8.0f, 0.0f};
  });
  ctx.StepFrames(1);
  EXPECT_NEAR(camera->Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(camera->Position().y, 1.0f, 1e-5f);
  ctx.StepFrames(1);
  EXPECT_NEAR(camera->Position().x, 1.0f + 7.0f * 0.125f, 1e-5f);
}

}  // namespace

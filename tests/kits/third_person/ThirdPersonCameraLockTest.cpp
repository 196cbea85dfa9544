#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

float Gap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

// A target walking at 4 m/s on a heading of its own, followed by the camera that starts behind
// it facing north.
struct Follow {
  testing_support::TestContext ctx;
  SceneObject* target = nullptr;
  kits::ThirdPersonCamera* camera = nullptr;

  Follow() {
    ctx.LoadScene([this](Scene& s) {
      target = &s.CreateObject("target");
      camera = &s.CreateObject("view").AddComponent<kits::ThirdPersonCamera>();
      camera->SetTarget(&target->GetTransform());
    });
    ctx.StepFrames(2);
  }
  void Walk(float heading, double seconds) {
    target->GetTransform().SetRotation(EulerToQuaternion({0.0f, heading, 0.0f}));
    const double dt = 1.0 / 60.0;
    for (double t = 0.0; t < seconds; t += dt) {
      Transform& at = target->GetTransform();
      at.SetPosition(at.Position() + at.Forward() * static_cast<float>(4.0 * dt));
      ctx.StepFrames(1);
    }
  }
};

TEST(ThirdPersonCameraLock, ALockedViewSwingsBehindTheTargetWhicheverWayItGoes) {
  // Turned right round, which the free view never follows (it drifts back only from within 60
  // degrees); locked, it comes round at the lock's speed.
  Follow f;
  f.camera->lockCamera = true;
  f.camera->smoothRotation = 2.0f;
  f.Walk(180.0f, 0.5);
  const float early = f.camera->Yaw();
  EXPECT_GT(Gap(early, 180.0f), 60.0f) << "a slow swing, not a snap";
  f.Walk(180.0f, 3.0);
  EXPECT_LT(Gap(f.camera->Yaw(), 180.0f), 3.0f);
  EXPECT_NEAR(f.camera->Pitch(), f.camera->rotationOffsetX, 1.0f);
}

TEST(ThirdPersonCameraLock, HoldYawKeepsTheViewWhereItIs) {
  for (const bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "free");
    Follow f;
    f.camera->holdYaw = hold;
    f.Walk(30.0f, 5.0);  // away from the view, within the free view's drift
    if (hold) {
      EXPECT_LT(Gap(f.camera->Yaw(), 0.0f), 0.5f);
    } else {
      EXPECT_LT(Gap(f.camera->Yaw(), 30.0f), 5.0f) << "the free view drifts back behind it";
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::Vector3;
using tarsk::kestrel::GimbalController;

namespace {

// A gimbal at the origin facing +Z: a yaw pivot with a pitch pivot 1 m above it.
struct Rig {
  kit_arena::Arena arena;
  GimbalController* gimbal = nullptr;
  engine::SceneObject* yaw = nullptr;
  engine::SceneObject* pitch = nullptr;

  Rig() {
    engine::SceneObject& base = arena.Object("turret", {0, 0, 0});
    yaw = &arena.Object("yaw", {0, 0, 0}, &base.GetTransform());
    pitch = &arena.Object("pitch", {0, 1, 0}, &yaw->GetTransform());
    gimbal = &base.AddComponent<GimbalController>();
    gimbal->horizontalPivot = yaw;
    gimbal->verticalPivot = pitch;
  }

  void SetYaw(float degrees) { yaw->GetTransform().SetLocalEulerAngles({0, degrees, 0}); }
  // A point on a ring round the gimbal, `degrees` off forward.
  static Vector3 At(float degrees, float height = 1.0f) {
    const float r = glm::radians(degrees);
    return {10.0f * std::sin(r), height, 10.0f * std::cos(r)};
  }
};

}  // namespace

TEST(KitGimbal, TrackingTurnsByThePidStepCappedPerCall) {
  struct Case {
    float goal, start, expectedYaw;
  };
  // Gains 0.5 and 0.1 make 0.4 of the error: 100 degrees asks 40 and is capped at 3; 5 asks 2.
  // A goal of 170 from 350 (-10) is exactly 180 away, which is not wrapped round.
  for (const Case c : {Case{100.0f, 0.0f, 3.0f}, Case{5.0f, 0.0f, 2.0f}, Case{170.0f, 350.0f, -7.0f}}) {
    SCOPED_TRACE(testing::Message() << "goal " << c.goal << " from " << c.start);
    Rig rig;
    rig.SetYaw(c.start);
    float angle = 0.0f;
    rig.gimbal->TrackPosition(Rig::At(c.goal), angle, false);
    EXPECT_NEAR(rig.gimbal->CurrentYaw(), c.expectedYaw, 1e-3f);
  }
}

TEST(KitGimbal, NeverPassesItsLimitsWhateverItTracksOrIsTurnedBy) {
  Rig rig;
  GimbalController& g = *rig.gimbal;
  g.noConstraintsHorizontal = false;
  g.minHorizontalPivotAngle = -60.0f;
  g.maxHorizontalPivotAngle = 60.0f;
  g.minVerticalPivotAngle = -20.0f;
  g.maxVerticalPivotAngle = 30.0f;
  g.maxHorizontalAngularVelocity = 25.0f;
  g.maxVerticalAngularVelocity = 25.0f;
  engine::Random::Seed(7);
  float angle = 0.0f;
  auto yawWithin = [&](int step) {
    ASSERT_GE(g.CurrentYaw(), -60.0f - 1e-3f) << "step " << step;
    ASSERT_LE(g.CurrentYaw(), 60.0f + 1e-3f) << "step " << step;
  };
  // Tracked (turning by steps or snapping), pitch keeps to the negated limits: -max..-min.
  for (int i = 0; i < 300; ++i) {
    const Vector3 target = Rig::At(engine::Random::Range(-180.0f, 180.0f), engine::Random::Range(-30.0f, 30.0f));
    g.TrackPosition(target, angle, i % 5 == 0);
    yawWithin(i);
    ASSERT_GE(g.CurrentPitch(), -30.0f - 1e-3f) << "step " << i;
    ASSERT_LE(g.CurrentPitch(), 20.0f + 1e-3f) << "step " << i;
  }
  // Turned by hand, pitch keeps to min..max (positive looks down).
  for (int i = 0; i < 300; ++i) {
    g.Rotate(engine::Random::Range(-90.0f, 90.0f), engine::Random::Range(-90.0f, 90.0f));
    yawWithin(i);
    ASSERT_GE(g.CurrentPitch(), -20.0f - 1e-3f) << "step " << i;
    ASSERT_LE(g.CurrentPitch(), 30.0f + 1e-3f) << "step " << i;
  }

  // From 80 by +30 stops at the limit.
  g.minHorizontalPivotAngle = -90.0f;
  g.maxHorizontalPivotAngle = 90.0f;
  rig.SetYaw(80.0f);
  g.Rotate(30.0f, 0.0f);
  EXPECT_NEAR(g.CurrentYaw(), 90.0f, 1e-3f);
}

TEST(KitGimbal, SnapsOntoATargetAndADisabledOneStaysPutReporting180) {
  Rig rig;
  float angle = 0.0f;
  const Vector3 target(10.0f, 1.0f + 10.0f * std::tan(glm::radians(20.0f)), 10.0f);  // 45 right, 20 up
  rig.gimbal->TrackPosition(target, angle, true);
  EXPECT_NEAR(rig.gimbal->CurrentYaw(), 45.0f, 0.01f);
  EXPECT_NEAR(rig.gimbal->CurrentPitch(), -14.6f, 0.5f);  // 20 up over the diagonal's 14.1 m
  rig.gimbal->TrackPosition(target, angle, true);
  EXPECT_NEAR(angle, 0.0f, 0.05f);

  rig.gimbal->disabled = true;
  rig.gimbal->TrackPosition(Rig::At(-90.0f), angle, true);
  EXPECT_EQ(angle, 180.0f);
  EXPECT_NEAR(rig.gimbal->CurrentYaw(), 45.0f, 0.01f);
}

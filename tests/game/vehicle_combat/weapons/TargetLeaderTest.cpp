/*
 * Checks the aim point for a moving target, first where it must fall back to the target's current
 * position, then where a real intercept exists.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/vehicle_combat/weapons/TargetLeader.h"

using engine::Vector3;
using tarsk::kestrel::TargetLeader;

TEST(KitTargetLeader, NoLeadWithoutASolutionOrForAnInstantShot) {
  const Vector3 p{0, 0, 100};
  struct Case {
    float speed;
    Vector3 velocity;
  };
  const Case cases[] = {
      {100.0f, {0, 0, 0}},                                   // a stationary target
      {50.0f, {80, 0, 0}},                                   // faster than the shot, crossing: no solution
      {std::numeric_limits<float>::infinity(), {10, 0, 0}},  // hit-scan
  };
  for (const Case& c : cases) {
    const Vector3 lead = TargetLeader::GetLeadPosition({0, 0, 0}, c.speed, p, c.velocity);
    EXPECT_FLOAT_EQ(lead.x, p.x);
    EXPECT_FLOAT_EQ(lead.z, p.z);
  }
}

TEST(KitTargetLeader, AShotAimedAtTheLeadMeetsACrossingTarget) {
  const Vector3 shooter{0, 0, 0}, target{0, 0, 100}, velocity{20, 0, 0};
  const float speed = 100.0f;
  const Vector3 lead = TargetLeader::GetLeadPosition(shooter, speed, target, velocity);
  // The flight time comes from the returned point, so the check does not depend on how the lead
  // was solved. Here t is about 1.02 s and the lead about 20.4 along x.
  const float t = glm::length(lead - shooter) / speed;  // when the shot gets there
  const Vector3 targetThen = target + velocity * t;
  EXPECT_NEAR(glm::length(targetThen - lead), 0.0f, 0.01f);
}

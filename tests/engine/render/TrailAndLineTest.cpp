/*
 * Drives the two line-like renderers through a test scene and compares their points with worked
 * positions. The trail gathers its own points as its object moves from frame to frame, so that
 * test depends on distance, age and stepping. The line is given its points by hand and only has to
 * carry them into world space.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

TEST(TrailRenderer, FollowsTheObjectDropsOldPointsAndKeepsAgesWhenShifted) {
  TestContext ctx;
  TrailRenderer* trail = nullptr;
  ctx.LoadScene([&](Scene& s) {
    trail = &s.CreateObject("Missile").AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.35f;
  });
  Transform& t = trail->GetTransform();
  for (int i = 1; i <= 10; ++i) {
    t.SetPosition(Vector3(0.1f * static_cast<float>(i), 0, 0));  // 0.1 per frame
    ctx.StepFrames(1);
  }
  // Ten frames are far shorter than the 0.5 s life, so no point has expired. A new point needs
  // 0.35 of travel: after 0.1 the next frame far enough is 0.5, then 0.9, and the last stop at 1.0
  // is too close.
  EXPECT_EQ(trail->PositionCount(), 3u);  // at 0.1, 0.5 and 0.9

  // A floating-origin shift moves every point and keeps the count and timing.
  std::vector<Vector3> shifted = trail->GetPositions();
  for (Vector3& p : shifted) p.x -= 100.0f;
  trail->SetPositions(shifted);
  // The object must move with its points. It is now at -99 and the newest point at -99.1, so the
  // next frame adds nothing; left at 1.0 it would be some 100 units away and gain a point.
  t.SetPosition(t.Position() - Vector3(100, 0, 0));
  EXPECT_EQ(trail->GetPositions(), shifted);
  ctx.StepFrames(1);
  EXPECT_EQ(trail->PositionCount(), 3u);

  // With no new points coming in, 0.6 s outlasts the 0.5 s life and the trail empties by age
  // alone.
  trail->emitting = false;
  ctx.Simulate(0.6);
  EXPECT_EQ(trail->PositionCount(), 0u);
  trail->emitting = true;
  ctx.StepFrames(1);
  trail->Clear();
  EXPECT_EQ(trail->PositionCount(), 0u);
}

TEST(LineRenderer, LocalPositionsFollowTheObjectAndIndicesAreChecked) {
  TestContext ctx;
  LineRenderer* line = nullptr;
  ctx.LoadScene([&](Scene& s) { line = &s.CreateObject("Beam").AddComponent<LineRenderer>(); });
  line->useWorldSpace = false;
  line->SetPositionCount(2);
  // Only the second point is set; the first stays at the local origin, which the x of 5 below
  // relies on.
  line->SetPosition(1, Vector3(0, 0, 10));
  line->GetTransform().SetPosition(Vector3(5, 0, 0));
  // A turn of 90 degrees about Y takes local +Z to world +X, so (0, 0, 10) lands at x = 5 + 10 =
  // 15. Extents are half sizes: (15 - 5) / 2 = 5.
  line->GetTransform().SetEulerAngles(Vector3(0, 90, 0));
  std::vector<Vector3> world = line->WorldPositions();
  ASSERT_EQ(world.size(), 2u);
  EXPECT_NEAR(world[0].x, 5.0f, 1e-4f);
  EXPECT_NEAR(world[1].x, 15.0f, 1e-4f);
  EXPECT_NEAR(line->GetBounds().extents.x, 5.0f, 1e-4f);
  // With two points the valid indices are 0 and 1, so 2 is the first one refused.
  EXPECT_THROW(line->SetPosition(2, Vector3(0)), CheckFailure);
}

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/waypoints/WaypointMover.h"
#include "kits/waypoints/WaypointPath.h"
#include "tests/support/TestContext.h"

using engine::Vector3;

namespace {

// A square path of 20 m sides, 10 m up, and a mover at its first corner.
struct Square {
  explicit Square(bool closed, float speed = 10.0f) {
    ctx.LoadScene([&](engine::Scene& s) {
      engine::SceneObject& p = s.CreateObject("Path");
      path = &p.AddComponent<kits::WaypointPath>();
      path->closed = closed;
      for (const Vector3& at : {Vector3(0, 10, 0), Vector3(20, 10, 0), Vector3(20, 10, 20), Vector3(0, 10, 20)}) {
        path->AddPoint(at);
      }
      engine::SceneObject& flyer = s.CreateObject("Flyer");
      flyer.GetTransform().SetPosition(path->Point(0));
      mover = &flyer.AddComponent<kits::WaypointMover>();
      mover->speed = speed;
      mover->turnSpeed = 3600.0f;
      mover->SetPath(path, 1);
    });
  }
  Vector3 At() const { return mover->GetTransform().Position(); }

  testing_support::TestContext ctx;
  kits::WaypointPath* path = nullptr;
  kits::WaypointMover* mover = nullptr;
};

}  // namespace

TEST(WaypointMover, FliesTheLegsAtItsSpeedAndTurnsToEachNextPoint) {
  Square s(true);
  s.ctx.Simulate(1.0);
  EXPECT_NEAR(s.At().x, 10.0f, 0.3f) << "10 m along the first leg";
  EXPECT_NEAR(s.At().z, 0.0f, 1e-3f);
  EXPECT_NEAR(s.At().y, 10.0f, 1e-3f);
  EXPECT_GT(s.mover->GetTransform().Forward().x, 0.99f) << "facing along the leg";
  s.ctx.Simulate(1.5);  // round the corner, 5 m up the second leg
  EXPECT_EQ(s.mover->TargetIndex(), 2u);
  EXPECT_NEAR(s.At().x, 20.0f, 1e-3f);
  EXPECT_NEAR(s.At().z, 5.0f, 0.3f);
  EXPECT_GT(s.mover->GetTransform().Forward().z, 0.99f);
}

TEST(WaypointMover, AClosedPathGoesRoundAndAnOpenOneStopsAtItsLastPoint) {
  {
    Square closed(true);
    closed.ctx.Simulate(8.5);  // 85 m: once round (80 m) and 5 m on
    EXPECT_EQ(closed.mover->Reached(), 4u);
    EXPECT_EQ(closed.mover->TargetIndex(), 1u);
    EXPECT_NEAR(closed.At().x, 5.0f, 0.3f);
    EXPECT_NEAR(closed.At().z, 0.0f, 1e-3f);
  }
  Square open(false);
  open.ctx.Simulate(8.5);
  EXPECT_TRUE(open.mover->Finished());
  EXPECT_LT(glm::distance(open.At(), open.path->Point(3)), 1e-3f) << "held at the end";
}

TEST(WaypointMover, AFastMoverPassesSeveralPointsInOneFrameWithoutCuttingCorners) {
  Square s(true, 3000.0f);  // 50 m a frame at 60 frames a second
  s.ctx.StepFrames(1);
  // 20 m to the second corner, 20 m to the third, 10 m toward the fourth: on the third leg.
  EXPECT_EQ(s.mover->TargetIndex(), 3u);
  EXPECT_NEAR(s.At().x, 10.0f, 1.0f);
  EXPECT_NEAR(s.At().z, 20.0f, 1e-3f);
}

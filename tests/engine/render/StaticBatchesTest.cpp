#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StaticBatches.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// Builds n frames in a row (the batches count frames by builds) and returns the last.
RenderFrame BuildFrames(int n) {
  RenderFrame frame;
  for (int i = 0; i < n; ++i) frame = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  return frame;
}

constexpr int kSettled = StaticBatches::kSettleFrames + 1;

std::size_t Instances(const RenderFrame& frame, PrimitiveMesh mesh) {
  auto i = static_cast<std::size_t>(mesh);
  return frame.instances[i].size() + frame.coarseInstances[i].size();
}

std::size_t Batched(const RenderFrame& frame) {
  std::size_t n = 0;
  for (const auto& draw : frame.staticDraws) n += draw.geometry->objectCount;
  return n;
}

MeshRenderer& AddMesh(PrimitiveMesh mesh, const Vector3& at) {
  SceneObject& o = CreateObject("Mesh");
  o.GetTransform().SetPosition(at);
  return o.AddComponent<MeshRenderer>(mesh);
}

// A camera at z = -10 looking along +Z.
void LoadCameraScene(TestContext& ctx) {
  ctx.LoadScene([](Scene& s) {
    SceneObject& c = s.CreateObject("Cam");
    c.GetTransform().SetPosition(Vector3(0, 0, -10));
    c.AddComponent<Camera>();
  });
}

}  // namespace

TEST(StaticBatches, StillObjectsJoinABatchAndOnlyBatchesInViewAreSubmitted) {
  TestContext ctx;
  LoadCameraScene(ctx);
  AddMesh(PrimitiveMesh::Box, Vector3(0, 0, 0));
  AddMesh(PrimitiveMesh::Sphere, Vector3(2, 0, 0));
  AddMesh(PrimitiveMesh::Box, Vector3(0, 0, -60));  // behind the camera, in a cell of its own

  RenderFrame first = BuildFrames(1);  // not settled yet: drawn one by one, the one behind culled
  EXPECT_EQ(Instances(first, PrimitiveMesh::Box), 1u);
  EXPECT_EQ(Instances(first, PrimitiveMesh::Sphere), 1u);
  EXPECT_TRUE(first.staticDraws.empty());

  RenderFrame settled = BuildFrames(kSettled);
  EXPECT_EQ(settled.InstanceCount(), 2u);
  EXPECT_EQ(Instances(settled, PrimitiveMesh::Box), 0u);  // no longer instances of their own
  EXPECT_EQ(Instances(settled, PrimitiveMesh::Sphere), 0u);
  ASSERT_EQ(settled.staticDraws.size(), 1u);  // the batch behind is kept but not submitted
  EXPECT_EQ(settled.staticDraws[0].geometry->objectCount, 2u);
  EXPECT_EQ(settled.liveStaticBatches.size(), 2u);

  // The camera turns round: now only the batch behind it is in view.
  Camera::Main()->GetTransform().SetEulerAngles(Vector3(0, 180, 0));
  RenderFrame turned = BuildFrames(1);
  ASSERT_EQ(turned.staticDraws.size(), 1u);
  EXPECT_EQ(turned.staticDraws[0].geometry->objectCount, 1u);
  EXPECT_NE(turned.staticDraws[0].batch, settled.staticDraws[0].batch);
}

TEST(StaticBatches, AMovedRecolouredOrDestroyedObjectLeavesItsBatchWhichIsRebuilt) {
  TestContext ctx;
  LoadCameraScene(ctx);
  // All in one ground cell.
  MeshRenderer& moved = AddMesh(PrimitiveMesh::Box, Vector3(1, 0, 1));
  MeshRenderer& recoloured = AddMesh(PrimitiveMesh::Capsule, Vector3(3, 0, 1));
  MeshRenderer& destroyed = AddMesh(PrimitiveMesh::Cylinder, Vector3(5, 0, 1));
  AddMesh(PrimitiveMesh::Sphere, Vector3(7, 0, 1));

  RenderFrame before = BuildFrames(kSettled);
  ASSERT_EQ(before.staticDraws.size(), 1u);
  const auto& batch = before.staticDraws[0];
  EXPECT_EQ(batch.geometry->objectCount, 4u);

  moved.GetTransform().SetPosition(Vector3(1, 1, 1));
  recoloured.GetMaterial().SetColor(Vector4(1, 0, 0, 1));
  Destroy(&destroyed.Owner());
  ctx.StepFrames(1);
  RenderFrame after = BuildFrames(1);
  ASSERT_EQ(after.staticDraws.size(), 1u);
  EXPECT_EQ(after.staticDraws[0].batch, batch.batch);
  EXPECT_GT(after.staticDraws[0].revision, batch.revision);  // the GPU copy is out of date
  EXPECT_EQ(after.staticDraws[0].geometry->objectCount, 1u);
  EXPECT_LT(after.staticDraws[0].geometry->vertices.size(), batch.geometry->vertices.size());
  // The moved and the recoloured one are drawn on their own, as they are now.
  ASSERT_EQ(after.instances[static_cast<int>(PrimitiveMesh::Box)].size(), 1u);
  EXPECT_FLOAT_EQ(after.instances[static_cast<int>(PrimitiveMesh::Box)][0].model[3].y, 1.0f);
  ASSERT_EQ(Instances(after, PrimitiveMesh::Capsule), 1u);
  EXPECT_EQ(Instances(after, PrimitiveMesh::Cylinder), 0u);
  EXPECT_EQ(after.InstanceCount(), 3u);

  // Having moved once, they wait longer before joining again, then do.
  EXPECT_EQ(Batched(BuildFrames(kSettled)), 1u);
  EXPECT_EQ(Batched(BuildFrames(StaticBatches::kResettleFrames)), 3u);

  // A batch whose last member goes is no longer live, so its GPU copy can go too.
  for (MeshRenderer* r : {&moved, &recoloured}) Destroy(&r->Owner());
  ctx.StepFrames(1);
  for (auto* r : RenderWorld::Current().renderers.Items()) Destroy(&r->Owner());
  ctx.StepFrames(1);
  RenderFrame empty = BuildFrames(1);
  EXPECT_TRUE(empty.staticDraws.empty());
  EXPECT_TRUE(empty.liveStaticBatches.empty());
}

TEST(StaticBatches, BatchGeometryIsInWorldSpaceWoundOutwardWithPlanesLastBothWays) {
  TestContext ctx;
  LoadCameraScene(ctx);
  MeshRenderer& box = AddMesh(PrimitiveMesh::Box, Vector3(3, 0, 0));
  box.GetTransform().SetLocalScale(Vector3(-2, 1, 1));  // mirrored: its winding must be turned back
  box.GetMaterial().SetColor(Vector4(0, 1, 0, 1));
  AddMesh(PrimitiveMesh::Plane, Vector3(0, -1, 0));

  RenderFrame frame = BuildFrames(kSettled);
  ASSERT_EQ(frame.staticDraws.size(), 1u);
  const RenderFrame::StaticGeometry& g = *frame.staticDraws[0].geometry;
  ASSERT_EQ(g.closedIndexCount, 12u * 3u);  // the box's twelve triangles
  ASSERT_EQ(g.indices.size(), g.closedIndexCount + 2u * 2u * 3u);  // the plane's two, each way round
  const Vector3 centre(3, 0, 0);
  for (std::size_t i = 0; i < g.closedIndexCount; i += 3) {
    const Vector3& a = g.vertices[g.indices[i]].position;
    const Vector3& b = g.vertices[g.indices[i + 1]].position;
    const Vector3& c = g.vertices[g.indices[i + 2]].position;
    EXPECT_NEAR(std::fabs(a.x - 3.0f), 1.0f, 1e-5f);  // scaled and placed
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
    EXPECT_EQ(g.vertices[g.indices[i]].colour, Vector4(0, 1, 0, 1));
  }
  int up = 0, down = 0;
  for (std::size_t i = g.closedIndexCount; i < g.indices.size(); i += 3) {
    const Vector3& a = g.vertices[g.indices[i]].position;
    Vector3 n = glm::cross(g.vertices[g.indices[i + 1]].position - a, g.vertices[g.indices[i + 2]].position - a);
    (n.y > 0.0f ? up : down)++;
  }
  EXPECT_EQ(up, 2);
  EXPECT_EQ(down, 2);
}

TEST(StaticBatches, MovingObjectsAreGroupedIntoInstancesPerShapeAndDetail) {
  TestContext ctx;
  LoadCameraScene(ctx);
  std::vector<MeshRenderer*> moving;
  for (int i = 0; i < 3; ++i) moving.push_back(&AddMesh(PrimitiveMesh::Box, Vector3(static_cast<float>(i), 0, 0)));
  moving.push_back(&AddMesh(PrimitiveMesh::Sphere, Vector3(0, 2, 0)));
  moving.push_back(&AddMesh(PrimitiveMesh::Sphere, Vector3(0, 0, 300)));  // far: the coarse mesh
  moving[1]->GetMaterial().SetColor(Vector4(0, 0, 1, 1));
  AddMesh(PrimitiveMesh::Box, Vector3(0, -2, 0));  // holds still

  RenderFrame frame;
  for (int i = 0; i < kSettled + 2; ++i) {
    for (MeshRenderer* r : moving) r->GetTransform().Translate(Vector3(0, 0, 0.01f));
    frame = BuildFrames(1);
  }
  const auto box = static_cast<std::size_t>(PrimitiveMesh::Box);
  const auto sphere = static_cast<std::size_t>(PrimitiveMesh::Sphere);
  ASSERT_EQ(frame.instances[box].size(), 3u);
  EXPECT_EQ(frame.instances[sphere].size(), 1u);
  ASSERT_EQ(frame.coarseInstances[sphere].size(), 1u);
  EXPECT_NEAR(frame.coarseInstances[sphere][0].model[3].z, 300.0f, 0.1f);
  int blue = 0;
  for (const auto& instance : frame.instances[box]) {
    EXPECT_NEAR(instance.model[3].z, 0.01f * static_cast<float>(kSettled + 2), 1e-4f);  // where it is now
    blue += instance.colour == Vector4(0, 0, 1, 1);
  }
  EXPECT_EQ(blue, 1);
  EXPECT_EQ(Batched(frame), 1u);  // only the still box
}

// What a batch sends is exactly its triangles facing the eye, object by object nearest first:
// none turned away (the rasteriser would pay for them) and none facing it left out (a hole).
TEST(StaticBatches, OnlyTheTrianglesFacingTheEyeAreSentNearestObjectFirst) {
  TestContext ctx;
  ctx.LoadScene([](Scene& s) {
    SceneObject& c = s.CreateObject("Cam");
    c.GetTransform().SetPosition(Vector3(3, 60, -80));  // far enough for every shape to be coarse
    c.GetTransform().LookAt(Vector3(8, 0, 8));
    c.AddComponent<Camera>();
  });
  for (int i = 0; i < 60; ++i) {
    MeshRenderer& r = AddMesh(static_cast<PrimitiveMesh>(i % 4), Vector3(static_cast<float>(i % 8) * 2.0f, 0.5f,
                                                                         static_cast<float>(i / 8) * 2.0f));
    r.GetTransform().SetEulerAngles(Vector3(static_cast<float>(i * 13 % 90), static_cast<float>(i * 37 % 360), 0));
  }
  RenderFrame frame = BuildFrames(kSettled);
  ASSERT_FALSE(frame.staticDraws.empty());
  const Vector3 eye = frame.cameraPosition;
  auto faces = [&](const RenderFrame::StaticGeometry& g, const std::uint32_t* tri) {
    const Vector3& a = g.vertices[tri[0]].position;
    Vector3 n = glm::cross(g.vertices[tri[1]].position - a, g.vertices[tri[2]].position - a);
    return glm::dot(glm::normalize(n), eye - a);
  };
  std::size_t facing = 0, all = 0;
  for (const RenderFrame::StaticDraw& draw : frame.staticDraws) {
    const RenderFrame::StaticGeometry& g = *draw.geometry;
    for (const auto& object : g.objects) {
      for (std::uint32_t t = object.first[1]; t < object.first[1] + object.count[1]; ++t) {
        facing += faces(g, &g.indices[t * 3]) > 1e-4f;
        ++all;
      }
    }
  }
  std::size_t sent = 0;
  float lastDistance = 0.0f;
  for (const RenderFrame::StaticSegment& segment : frame.staticSegments) {
    if (segment.first >= frame.staticClosedIndexCount) break;
    const RenderFrame::StaticGeometry& g = *frame.staticDraws[segment.draw].geometry;
    for (std::size_t i = segment.first; i < segment.first + segment.count; i += 3) {
      EXPECT_GE(faces(g, &frame.staticIndices[i]), -1e-4f) << "a triangle turned away was sent";
      const float distance = glm::distance(eye, g.vertices[frame.staticIndices[i]].position);
      EXPECT_GE(distance, lastDistance - 3.0f) << "not nearest first";  // within an object's size
      lastDistance = std::max(lastDistance, distance - 3.0f);
      ++sent;
    }
  }
  EXPECT_NEAR(static_cast<double>(sent), static_cast<double>(facing), 2.0);
  EXPECT_LT(sent, all * 3 / 4);
}

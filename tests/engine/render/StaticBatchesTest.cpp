#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/FrameBuilds.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

using render_testing::BuildFrames;
using render_testing::kSettled;

bool IsShape(const RenderFrame::MeshInstances& group, PrimitiveMesh mesh) {
  for (std::size_t d = 0; d < ShapeMeshes::kDetailCount; ++d) {
    if (group.mesh == ShapeMeshes::Get(mesh, static_cast<ShapeMeshes::Detail>(d))) return true;
  }
  return false;
}

std::size_t Instances(const RenderFrame& frame, PrimitiveMesh mesh) {
  std::size_t n = 0;
  for (const auto& group : frame.instances) n += IsShape(group, mesh) ? group.items.size() : 0;
  return n;
}

// The instances of the shape, all details together.
std::vector<RenderFrame::Instance> InstancesOf(const RenderFrame& frame, PrimitiveMesh mesh) {
  std::vector<RenderFrame::Instance> all;
  for (const auto& group : frame.instances) {
    if (IsShape(group, mesh)) all.insert(all.end(), group.items.begin(), group.items.end());
  }
  return all;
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
  ASSERT_EQ(InstancesOf(after, PrimitiveMesh::Box).size(), 1u);
  EXPECT_FLOAT_EQ(InstancesOf(after, PrimitiveMesh::Box)[0].model[3].y, 1.0f);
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

// Triangles of the frame's still world, as the GPU gets them, with their vertices.
struct SentTriangle {
  const RenderFrame::LitVertex *a, *b, *c;
  Vector3 Normal() const { return glm::cross(b->position - a->position, c->position - a->position); }
};
std::vector<SentTriangle> Sent(const RenderFrame& frame, std::size_t from, std::size_t to) {
  std::vector<SentTriangle> out;
  for (const RenderFrame::StaticSegment& segment : frame.staticSegments) {
    const auto& v = frame.staticDraws[segment.draw].geometry->vertices;
    for (std::size_t i = segment.first; i < segment.first + segment.count; i += 3) {
      if (i < from || i >= to) continue;
      const std::uint32_t* t = &frame.staticIndices[i];
      out.push_back({&v.at(t[0]), &v.at(t[1]), &v.at(t[2])});
    }
  }
  return out;
}

Vector3 UnpackNormal(std::uint32_t n) {
  auto c = [&](int shift) { return static_cast<float>(static_cast<std::int8_t>(n >> shift & 0xFFu)) / 127.0f; };
  return Vector3(c(0), c(8), c(16));
}

TEST(StaticBatches, BatchGeometryIsInWorldSpaceWoundOutwardAndLitWithPlanesLastFromEitherSide) {
  TestContext ctx;
  LoadCameraScene(ctx);
  MeshRenderer& box = AddMesh(PrimitiveMesh::Box, Vector3(3, 0, 0));
  box.GetTransform().SetLocalScale(Vector3(-2, 1, 1));  // mirrored: its winding must be turned back
  box.GetMaterial().SetColor(Vector4(0, 1, 0, 1));
  MeshRenderer& ground = AddMesh(PrimitiveMesh::Plane, Vector3(0, -1, 0));

  RenderFrame frame = BuildFrames(kSettled);
  ASSERT_EQ(frame.staticDraws.size(), 1u);
  const std::vector<SentTriangle> closed = Sent(frame, 0, frame.staticClosedIndexCount);
  ASSERT_EQ(closed.size(), 2u * 2u);  // the two sides of the box facing the eye (front and left)
  const Vector3 centre(3, 0, 0);
  for (const SentTriangle& t : closed) {
    EXPECT_NEAR(std::fabs(t.a->position.x - 3.0f), 1.0f, 1e-5f);  // scaled and placed
    const Vector3 middle = (t.a->position + t.b->position + t.c->position) / 3.0f;
    const Vector3 outward = glm::normalize(t.Normal());
    EXPECT_GT(glm::dot(outward, middle - centre), 0.0f);
    EXPECT_GT(glm::dot(outward, frame.cameraPosition - middle), 0.0f) << "facing the eye";
    for (const auto* v : {t.a, t.b, t.c}) {
      EXPECT_EQ(RenderFrame::UnpackColour(v->colour), Vector4(0, 1, 0, 1));
      EXPECT_GT(glm::dot(UnpackNormal(v->normal), outward), 0.99f) << "a box side is lit flat";
    }
  }
  // The eye is above the ground: its top comes, wound and lit upward; from below, the underside.
  std::vector<SentTriangle> planes = Sent(frame, frame.staticClosedIndexCount, frame.staticIndices.size());
  ASSERT_EQ(planes.size(), 2u);
  for (const SentTriangle& t : planes) {
    EXPECT_GT(t.Normal().y, 0.0f);
    EXPECT_GT(UnpackNormal(t.a->normal).y, 0.99f);
  }
  ground.GetTransform().SetPosition(Vector3(0, 1, 0));
  BuildFrames(StaticBatches::kResettleFrames);
  frame = BuildFrames(1);
  planes = Sent(frame, frame.staticClosedIndexCount, frame.staticIndices.size());
  ASSERT_EQ(planes.size(), 2u);
  for (const SentTriangle& t : planes) {
    EXPECT_LT(t.Normal().y, 0.0f);
    EXPECT_LT(UnpackNormal(t.a->normal).y, -0.99f);
  }
}

TEST(StaticBatches, AMeshGivenAsDataJoinsABatchAndLeavesItWhenItChanges) {
  TestContext ctx;
  LoadCameraScene(ctx);
  auto tetra = std::make_shared<MeshData>();
  tetra->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  tetra->indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  tetra->ComputeBounds();
  MeshRenderer& r = AddMesh(PrimitiveMesh::Box, Vector3(0));
  r.meshData = tetra;
  RenderFrame frame = BuildFrames(kSettled);
  ASSERT_EQ(Batched(frame), 1u);
  const auto& g = *frame.staticDraws[0].geometry;
  EXPECT_EQ(g.vertices.size(), 4u * 3u);  // lit flat: each face its own corners
  const std::size_t sent = frame.staticIndices.size() / 3;
  EXPECT_GE(sent, 1u);
  EXPECT_LE(sent, 3u);  // never all four sides of a closed shape

  r.meshData = ShapeMeshes::Get(PrimitiveMesh::Sphere);  // a new mesh: drawn on its own again
  frame = BuildFrames(1);
  EXPECT_EQ(Batched(frame), 0u);
  ASSERT_EQ(frame.instances.size(), 1u);
  EXPECT_EQ(frame.instances[0].mesh, ShapeMeshes::Get(PrimitiveMesh::Sphere));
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
  const auto boxes = InstancesOf(frame, PrimitiveMesh::Box);
  ASSERT_EQ(boxes.size(), 3u);
  ASSERT_EQ(Instances(frame, PrimitiveMesh::Sphere), 2u);
  std::size_t sphereGroups = 0;
  for (const auto& group : frame.instances) {
    if (!IsShape(group, PrimitiveMesh::Sphere)) continue;
    ++sphereGroups;
    ASSERT_EQ(group.items.size(), 1u);
    const bool far = group.items[0].model[3].z > 100.0f;
    EXPECT_EQ(group.mesh, ShapeMeshes::Get(PrimitiveMesh::Sphere, far ? ShapeMeshes::Detail::Far
                                                                       : ShapeMeshes::Detail::Coarse));
  }
  EXPECT_EQ(sphereGroups, 2u);  // the far one with a coarser mesh
  int blue = 0;
  for (const auto& instance : boxes) {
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
    c.GetTransform().SetPosition(Vector3(3, 150, -200));  // far enough for every shape to be at the far detail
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
  // What should come: every triangle of every object's mesh at the detail it is drawn with
  // that faces the eye, in world space (a triangle's centre, to tell them apart).
  std::size_t facing = 0, all = 0;
  for (const RenderFrame::StaticDraw& draw : frame.staticDraws) {
    const RenderFrame::StaticGeometry& g = *draw.geometry;
    for (const auto& object : g.objects) {
      const Vector3 local(object.worldToLocal * Vector4(eye, 1.0f));
      const MeshFaces& faces = *object.faces[static_cast<std::size_t>(ShapeMeshes::Detail::Far)];
      for (const Vector4& p : faces.planes) facing += glm::dot(Vector3(p), local) - p.w > 1e-4f;
      all += faces.planes.size();
    }
  }
  std::size_t sent = 0;
  float lastDistance = 0.0f;
  for (const SentTriangle& t : Sent(frame, 0, frame.staticClosedIndexCount)) {
    const Vector3 middle = (t.a->position + t.b->position + t.c->position) / 3.0f;
    EXPECT_GE(glm::dot(glm::normalize(t.Normal()), eye - middle), -1e-4f) << "a triangle turned away was sent";
    const float distance = glm::distance(eye, t.a->position);
    EXPECT_GE(distance, lastDistance - 3.0f) << "not nearest first";  // within an object's size
    lastDistance = std::max(lastDistance, distance - 3.0f);
    ++sent;
  }
  EXPECT_NEAR(static_cast<double>(sent), static_cast<double>(facing), 2.0);
  EXPECT_LT(sent, all * 3 / 4);
}

// Towers (tall boxes on a wide footprint) carry the window pattern; a car-sized box and a
// tall thin pole stay plain; a glowing lamp says how much it glows.
TEST(StaticBatches, TowersAreMarkedForTheWindowPatternAndGlowingPartsForTheirGlow) {
  TestContext ctx;
  LoadCameraScene(ctx);
  MeshRenderer& tower = AddMesh(PrimitiveMesh::Box, Vector3(0, 10, 20));
  tower.GetTransform().SetLocalScale(Vector3(8, 20, 8));
  MeshRenderer& car = AddMesh(PrimitiveMesh::Box, Vector3(4, 0.7f, 2));
  car.GetTransform().SetLocalScale(Vector3(1.8f, 1.4f, 4.0f));
  MeshRenderer& pole = AddMesh(PrimitiveMesh::Box, Vector3(-4, 5, 2));
  pole.GetTransform().SetLocalScale(Vector3(0.3f, 10.0f, 0.3f));
  MeshRenderer& lamp = AddMesh(PrimitiveMesh::Sphere, Vector3(0, 3, -5));
  lamp.GetMaterial().SetColor("_EmissionColor", Vector4(1.0f, 0.9f, 0.3f, 1.0f));
  RenderFrame moving = BuildFrames(1);  // not settled: the lamp is an instance of its own
  int lamps = 0;
  for (const auto& group : moving.instances) {
    if (group.mesh == ShapeMeshes::Get(PrimitiveMesh::Sphere, ShapeMeshes::Detail::Coarse) ||
        group.mesh == ShapeMeshes::Get(PrimitiveMesh::Sphere, ShapeMeshes::Detail::Full)) {
      ASSERT_EQ(group.items.size(), 1u);
      EXPECT_EQ(SurfaceCode::PatternOf(group.items[0].colour.a), SurfacePattern::Glow);
      EXPECT_FLOAT_EQ(SurfaceCode::ParameterOf(group.items[0].colour.a), 1.0f);  // glowing fully
      ++lamps;
    }
  }
  EXPECT_EQ(lamps, 1);
  RenderFrame frame = BuildFrames(kSettled);
  int windows = 0, plain = 0, glowing = 0;
  for (const auto& draw : frame.staticDraws) {
    for (const RenderFrame::LitVertex& v : draw.geometry->vertices) {
      const SurfacePattern pattern = SurfaceCode::PatternOf(RenderFrame::UnpackColour(v.colour).a);
      if (pattern == SurfacePattern::Glow) {
        ++glowing;
        continue;
      }
      (pattern == SurfacePattern::Windows ? windows : plain)++;
      if (v.position.y > 15.0f) {
        EXPECT_EQ(pattern, SurfacePattern::Windows);  // only the tower reaches up there
      }
    }
  }
  EXPECT_EQ(windows, 24);  // the tower's corners, each side lit flat
  EXPECT_EQ(plain, 48);
  EXPECT_GT(glowing, 0);
}

/*
 * Checks what a scene becomes when it is built into a render frame: instance groups, lights,
 * blended triangles and debug lines. Each scene test loads a camera, adds objects, builds a frame
 * from the current render world and inspects it. Instance groups carry no shape name, so the
 * helpers recognise them by comparing mesh pointers with those from ShapeMeshes. The parameterised
 * suite at the end needs no scene and checks the primitive geometry directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <tuple>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeMeshes.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// The instances of the shape at the detail (a shape the same at two details counts at both).
const std::vector<RenderFrame::Instance>* At(const RenderFrame& frame, PrimitiveMesh mesh, ShapeMeshes::Detail detail) {
  // The result points into the frame, so it is valid only while the frame is alive and unchanged.
  // It is null when no group uses that mesh, which callers assert before reading it.
  for (const auto& group : frame.instances) {
    if (group.mesh == ShapeMeshes::Get(mesh, detail)) return &group.items;
  }
  return nullptr;
}

// Adds up the shape's instances over all details, so a test need not know which detail the
// distance selects.
std::size_t Count(const RenderFrame& frame, PrimitiveMesh mesh) {
  std::size_t n = 0;
  for (const auto& group : frame.instances) {
    for (std::size_t d = 0; d < ShapeMeshes::kDetailCount; ++d) {
      if (group.mesh == ShapeMeshes::Get(mesh, static_cast<ShapeMeshes::Detail>(d))) {
        n += group.items.size();
        // Two details may share one mesh. Without the break, a group of 3 items matching at both
        // would count as 6.
        break;
      }
    }
  }
  return n;
}

// Returns the renderer so that a test can go on to set its colour, layer or enabled state in the
// same statement.
MeshRenderer& AddMesh(const char* name, PrimitiveMesh mesh, const Vector3& at) {
  SceneObject& o = CreateObject(name);
  o.GetTransform().SetPosition(at);
  return o.AddComponent<MeshRenderer>(mesh);
}

}  // namespace

TEST(RenderFrameBuilder, DrawsWhatTheMainCameraSeesGroupedByShape) {
  TestContext ctx;
  Camera* camera = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& c = s.CreateObject("Cam");
    // The camera looks along +Z, so the origin is 10 units ahead of it and the box at z = -30 is
    // 20 units behind.
    c.GetTransform().SetPosition(Vector3(0, 0, -10));
    camera = &c.AddComponent<Camera>();
  });
  AddMesh("Box", PrimitiveMesh::Box, Vector3(0)).GetMaterial().SetColor(Vector4(1, 0, 0, 1));
  AddMesh("Ball", PrimitiveMesh::Sphere, Vector3(1, 0, 0));
  AddMesh("Behind", PrimitiveMesh::Box, Vector3(0, 0, -30));
  AddMesh("Off", PrimitiveMesh::Box, Vector3(0)).SetEnabled(false);
  AddMesh("Masked", PrimitiveMesh::Capsule, Vector3(0)).Owner().SetLayer(5);
  // The mask has one bit per layer. Clearing bit 5 hides the capsule and the lamp, while objects
  // on other layers still pass.
  camera->cullingMask = ~(1 << 5);
  CreateObject("Sun").AddComponent<Light>().intensity = 0.5f;
  auto& lamp = CreateObject("Lamp").AddComponent<Light>(Light::Type::Point);
  lamp.Owner().SetLayer(5);  // lights on a masked layer do not light this camera's view
  auto& beam = CreateObject("Beam").AddComponent<LineRenderer>();
  beam.SetPositions({Vector3(0), Vector3(0, 1, 0), Vector3(0, 2, 0)});
  CreateObject("Sparks").AddComponent<ParticleSystem>().Emit(4);
  std::vector<DebugLine> debug{{Vector3(0), Vector3(1), Vector3(1, 0, 0)}};

  RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720, &debug);
  // Three boxes were added, but one is behind the camera and one is disabled.
  EXPECT_EQ(Count(frame, PrimitiveMesh::Box), 1u);
  EXPECT_EQ(Count(frame, PrimitiveMesh::Sphere), 1u);
  EXPECT_EQ(Count(frame, PrimitiveMesh::Capsule), 0u);
  const auto* boxes = At(frame, PrimitiveMesh::Box, ShapeMeshes::Detail::Full);
  ASSERT_NE(boxes, nullptr);
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_EQ((*boxes)[0].colour, Vector4(1, 0, 0, 1));
  ASSERT_EQ(frame.directionalLights.size(), 1u);
  // Intensity is already multiplied into the frame's light colour: the default colour at 0.5 gives
  // 0.5 in each channel.
  EXPECT_EQ(frame.directionalLights[0].colour, Vector3(0.5f));
  EXPECT_TRUE(frame.pointLights.empty());
  // A quad is two triangles of 6 vertices in all. Three beam points make two segments, so 12
  // vertices, and four particles add 24, which makes 36.
  EXPECT_EQ(frame.blended.size(), 2u * 6u + 4u * 6u);  // two ribbon quads, four particle quads
  // One debug line becomes two vertices, one for each end.
  EXPECT_EQ(frame.lines.size(), 2u);
  EXPECT_EQ(frame.cameraPosition, Vector3(0, 0, -10));
  EXPECT_FALSE(frame.fog);

  camera->filters.waterFog = true;
  EXPECT_TRUE(RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720).fog);
  camera->Owner().SetActive(false);  // no camera: a default view still shows the world's centre
  RenderFrame fallback = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  // The default view does not apply the camera's mask, so the capsule on layer 5 appears. The box
  // check is only a lower bound, because it leaves open whether the box at z = -30 is in this view
  // too.
  EXPECT_EQ(Count(fallback, PrimitiveMesh::Capsule), 1u);
  EXPECT_GE(Count(fallback, PrimitiveMesh::Box), 1u);
}

TEST(RenderFrameBuilder, FarObjectsUseCoarserMeshesAndComeNearestFirst) {
  TestContext ctx;
  ctx.LoadScene([&](Scene& s) { s.CreateObject("Cam").AddComponent<Camera>(); });
  // The camera keeps its default position, so z sets the distance: 3 is drawn with Full, 20 with
  // Coarse, 50 with Tiny, and both 200 and 300 with Far.
  AddMesh("Far", PrimitiveMesh::Sphere, Vector3(0, 0, 200));
  AddMesh("Farther", PrimitiveMesh::Sphere, Vector3(0, 0, 300));
  AddMesh("Across", PrimitiveMesh::Sphere, Vector3(0, 0, 50));
  AddMesh("Mid", PrimitiveMesh::Sphere, Vector3(0, 0, 20));
  AddMesh("Near", PrimitiveMesh::Sphere, Vector3(0, 0, 3));
  RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  using Detail = ShapeMeshes::Detail;
  const auto* near = At(frame, PrimitiveMesh::Sphere, Detail::Full);
  const auto* mid = At(frame, PrimitiveMesh::Sphere, Detail::Coarse);
  const auto* across = At(frame, PrimitiveMesh::Sphere, Detail::Tiny);
  const auto* far = At(frame, PrimitiveMesh::Sphere, Detail::Far);
  // A missing group gives a null pointer, so this has to stop the test before the sizes are read.
  ASSERT_TRUE(near && mid && across && far);
  ASSERT_EQ(near->size(), 1u);
  ASSERT_EQ(mid->size(), 1u);
  ASSERT_EQ(across->size(), 1u);
  ASSERT_EQ(far->size(), 2u);
  // Column 3 of the model matrix is the translation, so its z tells which sphere this is.
  EXPECT_FLOAT_EQ((*far)[0].model[3].z, 200.0f);
  EXPECT_FLOAT_EQ((*far)[1].model[3].z, 300.0f);
  for (Detail coarser : {Detail::Coarse, Detail::Tiny, Detail::Far}) {
    // The details are numbered from finest to coarsest, so one less is the next finer one. The
    // loop starts at Coarse because Full has no finer neighbour; reordering the enum would break
    // this step.
    const auto finer = static_cast<Detail>(static_cast<int>(coarser) - 1);
    EXPECT_LT(ShapeMeshes::Get(PrimitiveMesh::Sphere, coarser)->TriangleCount(),
              ShapeMeshes::Get(PrimitiveMesh::Sphere, finer)->TriangleCount());
  }
}

TEST(RenderFrameBuilder, AMeshGivenAsDataIsDrawnInPlaceOfTheShapeWithItsOwnBounds) {
  TestContext ctx;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& c = s.CreateObject("Cam");
    c.GetTransform().SetPosition(Vector3(0, 0, -10));
    c.AddComponent<Camera>();
  });
  auto mesh = std::make_shared<MeshData>();
  mesh->positions = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}};  // no normals: lit flat
  // In this order the edges are (0, 2, 0) and (4, 0, 0), whose cross product is (0, 0, -8), so the
  // face points along -Z towards the camera.
  mesh->indices = {0, 2, 1};
  // The bounds come from the positions, so they are computed after those are filled in; the
  // renderer's box below depends on them.
  mesh->ComputeBounds();
  SceneObject& o = CreateObject("Model");
  o.GetTransform().SetPosition(Vector3(1, 0, 0));
  auto& r = o.AddComponent<MeshRenderer>(std::shared_ptr<const MeshData>(mesh));
  const Bounds bounds = r.GetBounds();
  // The mesh's own box runs from (0, 0, 0) to (4, 2, 0), and the object's position shifts it by 1
  // in x.
  EXPECT_EQ(bounds.Min(), Vector3(1, 0, 0));
  EXPECT_EQ(bounds.Max(), Vector3(5, 2, 0));

  RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  ASSERT_EQ(frame.instances.size(), 1u);
  ASSERT_EQ(frame.instances[0].items.size(), 1u);
  const MeshData& drawn = *frame.instances[0].mesh;
  EXPECT_EQ(drawn.TriangleCount(), 1u);
  // The source mesh has no normals, so the builder must draw a copy that has one for each vertex.
  ASSERT_EQ(drawn.normals.size(), drawn.positions.size());
  for (const Vector3& n : drawn.normals) EXPECT_NEAR(n.z, -1.0f, 1e-5f);  // the face's own normal
  // Every frame draws the same lit copy, so the GPU keeps one copy of it.
  RenderFrame again = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  EXPECT_EQ(again.instances[0].mesh, frame.instances[0].mesh);
}

TEST(RenderFrameBuilder, RibbonsFaceTheCamera) {
  TestContext ctx;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& c = s.CreateObject("Cam");
    c.GetTransform().SetPosition(Vector3(0, 0, -10));
    c.AddComponent<Camera>();
  });
  auto& beam = CreateObject("Beam").AddComponent<LineRenderer>();
  beam.startWidth = beam.endWidth = 2.0f;
  beam.SetPositions({Vector3(0, -1, 0), Vector3(0, 1, 0)});  // vertical, seen from the front
  RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  ASSERT_EQ(frame.blended.size(), 6u);
  // The line runs along Y and the view along Z, so the ribbon can widen only along X: with a width
  // of 2, every vertex is at x = -1 or 1.
  for (const RenderFrame::Vertex& v : frame.blended) {
    EXPECT_NEAR(std::fabs(v.position.x), 1.0f, 1e-4f);  // spread sideways by half the width
    EXPECT_NEAR(v.position.z, 0.0f, 1e-4f);
  }
}

using Detail = PrimitiveGeometry::Detail;
class PrimitiveGeometryTest : public ::testing::TestWithParam<std::tuple<PrimitiveMesh, Detail>> {};

// The drawn shape must fill its stated box exactly, or culling and bounds would be wrong; and
// every triangle must be a real one over existing vertices.
TEST_P(PrimitiveGeometryTest, TrianglesAreSoundAndFillTheStatedBox) {
  auto [shape, detail] = GetParam();
  PrimitiveGeometry::Mesh mesh = PrimitiveGeometry::Build(shape, detail);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    // This asserts instead of expecting, because the lines below use the indices to read positions
    // and a bad one would read past the end.
    ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}), mesh.positions.size());
    const Vector3& a = mesh.positions[mesh.indices[i]];
    // The cross product's length is twice the triangle's area, so it is near zero when corners
    // coincide or lie on one line.
    Vector3 area = glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
    EXPECT_GT(glm::length(area), 1e-6f) << "triangle " << i / 3;
  }
  // The limits start inside out, so the first position replaces both of them.
  Vector3 lo(1e9f), hi(-1e9f);
  for (const Vector3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Both ends are compared on each axis, so the shape must be centred on the origin and also reach
  // its box. Coarse versions of round shapes are held to this too.
  Vector3 half = PrimitiveHalfExtents(shape);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], half[axis], 1e-4f) << axis;
    EXPECT_NEAR(lo[axis], -half[axis], 1e-4f) << axis;
  }
}

// Combine pairs each of the 8 shapes with both details, which gives 16 cases. A new shape is
// covered only once it is added to this list.
INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveGeometryTest,
                         ::testing::Combine(::testing::Values(PrimitiveMesh::Box, PrimitiveMesh::Sphere,
                                                              PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                                                              PrimitiveMesh::Plane, PrimitiveMesh::BevelBox,
                                                              PrimitiveMesh::Wedge, PrimitiveMesh::Cone),
                                            ::testing::Values(Detail::Full, Detail::Coarse)));

/*
 * Builds render frames from small scenes and checks what ends up in them: instances grouped by
 * shape, lights, blended triangles and debug lines. Objects register with the current scene as
 * they are created, and RenderFrameBuilder reads them through RenderWorld::Current(), so no frame
 * has to be stepped first. A second group of tests checks the primitive meshes against the half
 * extents stated for them.
 */
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveGeometry.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

// Creates an object with a mesh at the given place and returns the renderer, so a caller can go on
// to colour it, disable it or reach its owner in the same expression.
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
    // Stands back along -Z and looks towards +Z, so objects around the origin are in view and the
    // one at z = -30 is behind it.
    c.GetTransform().SetPosition(Vector3(0, 0, -10));
    camera = &c.AddComponent<Camera>();
  });
  AddMesh("Box", PrimitiveMesh::Box, Vector3(0)).GetMaterial().SetColor(Vector4(1, 0, 0, 1));
  AddMesh("Ball", PrimitiveMesh::Sphere, Vector3(1, 0, 0));
  AddMesh("Behind", PrimitiveMesh::Box, Vector3(0, 0, -30));
  // Sits exactly where the visible box is, so being disabled is the one reason for it to be left
  // out.
  AddMesh("Off", PrimitiveMesh::Box, Vector3(0)).SetEnabled(false);
  AddMesh("Masked", PrimitiveMesh::Capsule, Vector3(0)).Owner().SetLayer(5);
  // Clears bit 5 and leaves the others set, which hides layer 5 from this camera alone.
  camera->cullingMask = ~(1 << 5);
  CreateObject("Sun").AddComponent<Light>().intensity = 0.5f;
  auto& lamp = CreateObject("Lamp").AddComponent<Light>(Light::Type::Point);
  lamp.Owner().SetLayer(5);  // lights on a masked layer do not light this camera's view
  auto& beam = CreateObject("Beam").AddComponent<LineRenderer>();
  // Three points make two segments, each drawn as one quad of two triangles.
  beam.SetPositions({Vector3(0), Vector3(0, 1, 0), Vector3(0, 2, 0)});
  CreateObject("Sparks").AddComponent<ParticleSystem>().Emit(4);
  std::vector<DebugLine> debug{{Vector3(0), Vector3(1), Vector3(1, 0, 0)}};

  RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720, &debug);
  // Three boxes exist, but one is behind the camera and one is disabled.
  EXPECT_EQ(frame.instances[static_cast<int>(PrimitiveMesh::Box)].size(), 1u);
  EXPECT_EQ(frame.instances[static_cast<int>(PrimitiveMesh::Sphere)].size(), 1u);
  EXPECT_EQ(frame.instances[static_cast<int>(PrimitiveMesh::Capsule)].size(), 0u);
  EXPECT_EQ(frame.instances[static_cast<int>(PrimitiveMesh::Box)][0].colour, Vector4(1, 0, 0, 1));
  ASSERT_EQ(frame.directionalLights.size(), 1u);
  // The light's colour arrives already multiplied by its intensity of 0.5, so a consumer must not
  // apply the intensity again.
  EXPECT_EQ(frame.directionalLights[0].colour, Vector3(0.5f));
  EXPECT_TRUE(frame.pointLights.empty());
  // Counted in vertices, six to a quad: 12 for the ribbon and 24 for the particles, 36 in all.
  EXPECT_EQ(frame.blended.size(), 2u * 6u + 4u * 6u);  // two ribbon quads, four particle quads
  // The single debug line becomes two end points.
  EXPECT_EQ(frame.lines.size(), 2u);
  EXPECT_EQ(frame.cameraPosition, Vector3(0, 0, -10));
  EXPECT_FALSE(frame.fog);

  camera->filters.waterFog = true;
  EXPECT_TRUE(RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720).fog);
  camera->Owner().SetActive(false);  // no camera: a default view still shows the world's centre
  RenderFrame fallback = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  // The capsule on layer 5 appears now, since the default view does not take over the inactive
  // camera's mask.
  EXPECT_EQ(fallback.instances[static_cast<int>(PrimitiveMesh::Capsule)].size(), 1u);
  // A lower bound, because the "Behind" box may also fall within the default view.
  EXPECT_GE(fallback.instances[static_cast<int>(PrimitiveMesh::Box)].size(), 1u);
}

TEST(RenderFrameBuilder, RibbonsFaceTheCamera) {
  TestContext ctx;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& c = s.CreateObject("Cam");
    c.GetTransform().SetPosition(Vector3(0, 0, -10));
    c.AddComponent<Camera>();
  });
  auto& beam = CreateObject("Beam").AddComponent<LineRenderer>();
  // Equal widths at both ends keep the ribbon a rectangle, so every vertex has the same distance
  // from its centre line.
  beam.startWidth = beam.endWidth = 2.0f;
  beam.SetPositions({Vector3(0, -1, 0), Vector3(0, 1, 0)});  // vertical, seen from the front
  RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), 1280, 720);
  // One segment gives one quad. The count is asserted first because the loop below would pass
  // without checking anything on an empty list.
  ASSERT_EQ(frame.blended.size(), 6u);
  for (const RenderFrame::Vertex& v : frame.blended) {
    // The ribbon runs along Y and is seen along Z, so its width must spread along X to x = -1 and
    // x = 1. Turned edge-on, it would spread in z instead.
    EXPECT_NEAR(std::fabs(v.position.x), 1.0f, 1e-4f);  // spread sideways by half the width
    EXPECT_NEAR(v.position.z, 0.0f, 1e-4f);
  }
}

// Takes the shape as its parameter, so each one is reported as a test of its own.
class PrimitiveGeometryTest : public ::testing::TestWithParam<PrimitiveMesh> {};

// The drawn shape must fill its stated box exactly, or culling and bounds would be wrong.
TEST_P(PrimitiveGeometryTest, TrianglesFillTheStatedBox) {
  std::vector<Vector3> triangles = PrimitiveGeometry::Build(GetParam());
  ASSERT_FALSE(triangles.empty());
  // The list is unindexed, three vertices to a triangle; a remainder would mean a broken triangle
  // at the end.
  ASSERT_EQ(triangles.size() % 3, 0u);
  // Starts inside out, so the first vertex replaces both corners.
  Vector3 lo(1e9f), hi(-1e9f);
  for (const Vector3& p : triangles) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Half extents are measured from the origin, so the mesh must also be centred: its lowest point
  // has to be the exact negative of its highest.
  Vector3 half = PrimitiveHalfExtents(GetParam());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], half[axis], 1e-4f) << axis;
    EXPECT_NEAR(lo[axis], -half[axis], 1e-4f) << axis;
  }
}

// Shapes are listed by hand, so a new one stays untested until it is added here.
INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveGeometryTest,
                         ::testing::Values(PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                           PrimitiveMesh::Cylinder, PrimitiveMesh::Plane));

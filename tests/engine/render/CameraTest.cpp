/*
 * Checks the camera's conversions between world, viewport and rays, the choice of the main camera,
 * and the visibility and bounds of mesh renderers. All tests start from the same fixture: a 1280
 * by 720 screen and one untagged camera at (0, 2, -10) looking along +Z. Tests then change the
 * camera, its rivals or the screen and query again straight away, as the answers must follow the
 * current state without a frame being stepped.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

constexpr float kEps = 1e-4f;

// Shared start for the tests below. The screen size is set first because the aspect ratio feeds
// into the projection, and the camera pointer belongs to the scene, not the fixture.
struct CameraFixture : ::testing::Test {
  TestContext ctx;
  Camera* camera = nullptr;

  void SetUp() override {
    InputState::Current().SetScreenSize(1280, 720);
    ctx.LoadScene([&](Scene& s) {
      SceneObject& o = s.CreateObject("Cam");
      o.GetTransform().SetPosition(Vector3(0, 2, -10));
      camera = &o.AddComponent<Camera>();
    });
  }
};

}  // namespace

TEST_F(CameraFixture, ViewportPointsRoundTripAndFollowTheAxes) {
  // At the camera's own height and straight ahead, so it lands in the middle of the view; z is the
  // distance in front of the camera, 10 here.
  Vector3 ahead = camera->WorldToViewportPoint(Vector3(0, 2, 0));
  EXPECT_NEAR(ahead.x, 0.5f, kEps);
  EXPECT_NEAR(ahead.y, 0.5f, kEps);
  EXPECT_NEAR(ahead.z, 10.0f, kEps);
  // +X is right, +Y is up on screen.
  Vector3 rightUp = camera->WorldToViewportPoint(Vector3(1, 3, 0));
  EXPECT_GT(rightUp.x, 0.5f);
  EXPECT_GT(rightUp.y, 0.5f);

  // Off-centre points at near and far distances, each with different x, y and z where possible, so
  // that swapped or flipped axes cannot cancel out in the round trip.
  for (Vector3 v : {Vector3(0.1f, 0.9f, 5.0f), Vector3(0.75f, 0.2f, 42.0f), Vector3(1.0f, 1.0f, 0.3f)}) {
    Vector3 back = camera->WorldToViewportPoint(camera->ViewportToWorldPoint(v));
    EXPECT_NEAR(back.x, v.x, kEps);
    EXPECT_NEAR(back.y, v.y, kEps);
    // Depth gets a looser margin than the screen position.
    EXPECT_NEAR(back.z, v.z, 1e-3f);
  }

  // The top edge of the view is half the field of view above forward.
  camera->GetTransform().SetEulerAngles(Vector3(0, 90, 0));  // now facing +X
  Ray top = camera->ViewportPointToRay(Vector3(0.5f, 1.0f, 0.0f));
  // Half of the 60 degree field of view is 30, which gives a direction of about (0.866, 0.5, 0).
  EXPECT_NEAR(top.direction.x, std::cos(glm::radians(30.0f)), kEps);
  EXPECT_NEAR(top.direction.y, std::sin(glm::radians(30.0f)), kEps);
  // The ray starts on the near plane and not at the camera, so its origin is already moved along
  // +X by the near distance.
  EXPECT_NEAR(top.origin.x, camera->nearClipPlane, kEps);
}

TEST_F(CameraFixture, MainCameraPrefersTheTagThenDepthAndSkipsDisabledOrDestroyed) {
  EXPECT_EQ(Camera::Main(), camera);
  SceneObject& deep = CreateObject("Deep");
  Camera& high = deep.AddComponent<Camera>();
  high.depth = 5;
  // Neither camera has the tag yet, so the higher depth decides.
  EXPECT_EQ(Camera::Main(), &high);

  SceneObject& tagged = CreateObject("Tagged");
  tagged.SetTag("MainCamera");
  Camera& main = tagged.AddComponent<Camera>();
  // Its depth was left at the default, which shows that the tag outranks the other camera's depth
  // of 5.
  EXPECT_EQ(Camera::Main(), &main);

  main.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &high);
  Destroy(&deep);  // reads as gone at once, before the end-of-frame flush
  EXPECT_EQ(Camera::Main(), camera);
  // Lets the pending destruction finish before the next case.
  ctx.StepFrames(1);
  camera->Owner().SetActive(false);
  // Nothing is left to choose: the tagged camera is disabled, the deep one destroyed and the first
  // one inactive. Callers must therefore be ready for a null result.
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraFixture, RendererVisibilityHonoursViewCullingMaskAndEnabled) {
  MeshRenderer& inFront = CreateObject("Front").AddComponent<MeshRenderer>();
  MeshRenderer& behind = CreateObject("Behind").AddComponent<MeshRenderer>();
  behind.GetTransform().SetPosition(Vector3(0, 2, -20));
  MeshRenderer& beyondFar = CreateObject("Far").AddComponent<MeshRenderer>();
  // Straight ahead of the camera, so it is the far plane and not the sides of the view that rules
  // it out.
  beyondFar.GetTransform().SetPosition(Vector3(0, 2, 2000));
  MeshRenderer& edge = CreateObject("Edge").AddComponent<MeshRenderer>(PrimitiveMesh::Plane);
  edge.GetTransform().SetPosition(Vector3(9, 2, 0));  // centre off screen, the 10-wide plane reaches in

  EXPECT_TRUE(inFront.IsVisible());
  EXPECT_FALSE(behind.IsVisible());
  EXPECT_FALSE(beyondFar.IsVisible());
  EXPECT_TRUE(edge.IsVisible());

  inFront.Owner().SetLayer(8);
  camera->cullingMask = ~(1 << 8);
  EXPECT_FALSE(inFront.IsVisible());
  // Restores the full mask first, so that the last check fails the renderer for being disabled and
  // for no other reason.
  camera->cullingMask = ~0;
  inFront.SetEnabled(false);
  EXPECT_FALSE(inFront.IsVisible());
}

TEST_F(CameraFixture, RotatedMeshBoundsCoverTheTurnedShape) {
  MeshRenderer& capsule = CreateObject("Capsule").AddComponent<MeshRenderer>(PrimitiveMesh::Capsule);
  capsule.GetTransform().SetPosition(Vector3(1, 2, 3));
  capsule.GetTransform().SetEulerAngles(Vector3(0, 0, 90));  // lying along X
  capsule.GetTransform().SetLocalScale(Vector3(2.0f));
  Bounds b = capsule.GetBounds();
  EXPECT_NEAR(b.center.x, 1.0f, kEps);
  // The unturned capsule has half extents (0.5, 1, 0.5), doubled by the scale to (1, 2, 1). The
  // quarter turn about Z swaps X and Y, giving (2, 1, 1).
  EXPECT_NEAR(b.extents.x, 2.0f, kEps);
  EXPECT_NEAR(b.extents.y, 1.0f, kEps);
  EXPECT_NEAR(b.extents.z, 1.0f, kEps);
}

// The field of view spans the shorter side: upright, the same width of the world is seen as
// across the height of a landscape screen, instead of the view zooming in.
TEST_F(CameraFixture, InPortraitTheFieldOfViewSpansTheWidth) {
  InputState::Current().SetScreenSize(720, 1280);
  Ray right = camera->ViewportPointToRay(Vector3(1.0f, 0.5f, 0.0f));
  // Measured in the horizontal plane: the right edge of an upright screen is 30 degrees off
  // forward, the same angle the top edge has in landscape.
  EXPECT_NEAR(std::atan2(right.direction.x, right.direction.z), glm::radians(30.0f), kEps);
  // Projects a point on that ray back, so both directions of the conversion must agree on the
  // portrait rule.
  Vector3 edge = camera->WorldToViewportPoint(camera->GetTransform().Position() + right.direction * 10.0f);
  EXPECT_NEAR(edge.x, 1.0f, 1e-3f);
  EXPECT_NEAR(camera->VerticalFieldOfView(1.0f), 60.0f, kEps);
  // The vertical angle widens to keep the width: 2 * atan(tan(30) * 1280 / 720) is about 91.5
  // degrees. On a square screen both sides are equal and it stays 60.
  EXPECT_GT(camera->VerticalFieldOfView(720.0f / 1280.0f), 90.0f);
  InputState::Current().SetScreenSize(1280, 720);
}

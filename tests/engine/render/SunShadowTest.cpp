#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/FrameBuilds.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

using render_testing::BuildFrames;
using render_testing::kSettled;

// A street of towers under a sun from the upper left, seen by a camera looking down the street.
struct Street {
  Camera* camera = nullptr;
  Light* sun = nullptr;
  std::vector<MeshRenderer*> towers;

  explicit Street(TestContext& ctx) {
    ctx.LoadScene([&](Scene& s) {
      SceneObject& c = s.CreateObject("Cam");
      c.GetTransform().SetPosition(Vector3(0, 3, -20));
      camera = &c.AddComponent<Camera>();
      SceneObject& light = s.CreateObject("Sun");
      light.GetTransform().SetEulerAngles(Vector3(50, -30, 0));
      sun = &light.AddComponent<Light>();
    });
    for (int i = 0; i < 8; ++i) {
      SceneObject& o = CreateObject("Tower");
      o.GetTransform().SetPosition(Vector3(i % 2 == 0 ? -8.0f : 8.0f, 10.0f, static_cast<float>(i / 2) * 12.0f));
      o.GetTransform().SetLocalScale(Vector3(6, 20, 6));
      towers.push_back(&o.AddComponent<MeshRenderer>(PrimitiveMesh::Box));
    }
  }
};

}  // namespace

TEST(SunShadow, TheStillWorldsCastersAreKeptWhileTheEyeMovesWithinAStepAndRemadeWhenNeeded) {
  TestContext ctx;
  Street street(ctx);
  RenderFrame first = BuildFrames(kSettled);
  ASSERT_TRUE(first.shadow);
  EXPECT_FALSE(first.shadow->indices.empty());

  // A short walk keeps the same casters: the GPU's copy of them stays good.
  street.camera->GetTransform().Translate(Vector3(0, 0, 1.0f));
  RenderFrame walked = BuildFrames(1);
  EXPECT_EQ(walked.shadow, first.shadow);

  // A long way on, a turned sun, a rebuilt tower: new casters.
  street.camera->GetTransform().Translate(Vector3(0, 0, SunShadow::kStep * 2.0f));
  RenderFrame far = BuildFrames(1);
  EXPECT_NE(far.shadow->serial, first.shadow->serial);
  street.sun->GetTransform().SetEulerAngles(Vector3(30, 60, 0));
  RenderFrame turned = BuildFrames(1);
  EXPECT_NE(turned.shadow->serial, far.shadow->serial);
  street.towers[0]->GetMaterial().SetColor(Vector4(1, 0, 0, 1));
  BuildFrames(1);  // the tower leaves its batch, which is rebuilt
  RenderFrame rebuilt = BuildFrames(1);
  EXPECT_NE(rebuilt.shadow->serial, turned.shadow->serial);

  street.sun->Owner().SetActive(false);  // no sun, no shadow
  EXPECT_FALSE(BuildFrames(1).shadow);
}

TEST(SunShadow, CastersAreTheSidesTurnedFromTheSunAndLieInItsView) {
  TestContext ctx;
  Street street(ctx);
  RenderFrame frame = BuildFrames(kSettled);
  ASSERT_TRUE(frame.shadow);
  const auto& casters = *frame.shadow;
  const Vector3 sun = frame.directionalLights.at(0).direction;
  std::size_t triangles = 0;
  for (const RenderFrame::StaticSegment& segment : casters.segments) {
    const auto& v = casters.draws[segment.draw].geometry->vertices;
    for (std::size_t i = segment.first; i < segment.first + segment.count; i += 3) {
      const Vector3 a = v.at(casters.indices[i]).position, b = v.at(casters.indices[i + 1]).position,
                    c = v.at(casters.indices[i + 2]).position;
      EXPECT_GT(glm::dot(glm::cross(b - a, c - a), sun), 0.0f) << "a side lit by the sun casts";
      for (const Vector3& p : {a, b, c}) {
        const Vector4 clip = casters.viewProjection * Vector4(p, 1.0f);
        EXPECT_LE(std::fabs(clip.x), 1.0001f);
        EXPECT_LE(std::fabs(clip.y), 1.0001f);
        EXPECT_LE(std::fabs(clip.z), 1.0001f);
      }
      ++triangles;
    }
  }
  // Each tower turns up to three of its six sides from a slanted sun.
  EXPECT_GE(triangles, street.towers.size() * 2u);
  EXPECT_LE(triangles, street.towers.size() * 6u);
}

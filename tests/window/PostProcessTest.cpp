#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiDrawList.h"
#include "tests/window/WindowPicture.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

using window_testing::Picture;

// An orange square turned 30 degrees on black, filling the middle of a small window, drawn
// through the real renderer in an offscreen window (core or ES context).
class PostProcessTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string error;  // no multisampling: the edge filter is what is tested
    window_ = window_testing::OffscreenWindow(kWidth, kHeight, GetParam(), error);
    ASSERT_NE(window_, nullptr) << error;
    renderer_ = std::make_unique<GlRenderer>();
    ASSERT_TRUE(renderer_->Init(error)) << error;

    ctx_.LoadScene([&](Scene& s) {
      SceneObject& eye = s.CreateObject("Cam");
      eye.GetTransform().SetPosition(Vector3(0, 0, -10));
      camera_ = &eye.AddComponent<Camera>();
      camera_->backgroundColor = Vector4(0, 0, 0, 1);
      SceneObject& square = s.CreateObject("Square");
      square.GetTransform().SetLocalScale(Vector3(5, 5, 1));
      square.GetTransform().SetEulerAngles(Vector3(0, 0, 30));
      square.AddComponent<MeshRenderer>(PrimitiveMesh::Box).GetMaterial().SetColor(Vector4(1.0f, 0.55f, 0.2f, 1));
    });
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
  }

  Picture Draw(AntiAliasing aa, float time = 0.0f, const UiDrawList* ui = nullptr) {
    renderer_->SetAntiAliasing(aa);
    RenderFrame frame = RenderFrameBuilder::Build(RenderWorld::Current(), kWidth, kHeight);
    frame.time = time;
    renderer_->Draw(frame, ui, kWidth, kHeight);
    return Picture::Of(*window_);
  }

  // Pixels neither the background's nor the square's: what smoothing leaves along an edge.
  static int Between(const Picture& p) {
    const std::uint8_t* face = p.At(p.width / 2, p.height / 2);
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const int red = p.At(x, y)[0];
        if (red > 12 && red < face[0] - 12) ++n;
      }
    }
    return n;
  }

  testing_support::TestContext ctx_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  Camera* camera_ = nullptr;
};

}  // namespace

// Off, a turned edge is a hard stair step: every pixel is the square's or the background's.
// The edge filter blends the pixels along it.
TEST_P(PostProcessTest, TheEdgeFilterSoftensATurnedEdge) {
  const Picture hard = Draw(AntiAliasing::Off);
  ASSERT_GT(hard.At(kWidth / 2, kHeight / 2)[0], 120) << "the square is not in the middle";
  EXPECT_EQ(Between(hard), 0);
  EXPECT_EQ(renderer_->AntiAliasingInUse(), "off");

  const Picture soft = Draw(AntiAliasing::Post);
  EXPECT_EQ(renderer_->AntiAliasingInUse(), "post");
  // The square's four edges run about 4 x 110 pixels; most of them get an in-between pixel.
  EXPECT_GT(Between(soft), 200);
  // Away from the edges the picture is unchanged.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(soft.At(kWidth / 2, kHeight / 2)[c], hard.At(kWidth / 2, kHeight / 2)[c]);
  EXPECT_EQ(soft.At(4, 4)[0], hard.At(4, 4)[0]);
}

// Under water the orange square turns blue-green and its outline sways with time.
TEST_P(PostProcessTest, WaterFogTintsTheViewAndSwaysIt) {
  camera_->filters.waterFog = true;
  const Picture early = Draw(AntiAliasing::Off, 0.0f), later = Draw(AntiAliasing::Off, 0.7f);
  const std::uint8_t* face = early.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(face[2], face[0] + 20) << "the square is not blue-green under water";
  EXPECT_GT(face[1], face[0] + 20);
  int moved = 0;
  for (std::size_t i = 0; i < early.rgba.size(); i += 4) moved += early.rgba[i + 1] != later.rgba[i + 1] ? 1 : 0;
  EXPECT_GT(moved, 100) << "the view does not sway";

  camera_->filters.waterFog = false;
  const Picture dry = Draw(AntiAliasing::Off);
  EXPECT_GT(dry.At(kWidth / 2, kHeight / 2)[0], dry.At(kWidth / 2, kHeight / 2)[2] + 60);
}

// The UI is drawn over the finished picture: a panel keeps its own hard edge even where the
// radial blur streaks the scene behind it, and the scene just outside it is what it would be
// without the panel.
TEST_P(PostProcessTest, TheUiIsDrawnAfterThePassAndStaysSharp) {
  camera_->filters.radialBlur = true;
  const Picture bare = Draw(AntiAliasing::Post);
  UiDrawList ui;
  ui.AddQuad({{{20.0f, 20.0f}, {100.0f, 80.0f}}, {0.0f, 1.0f, 0.0f, 1.0f}, "", 1.0f, 0.0f});
  const Picture withUi = Draw(AntiAliasing::Post, 0.0f, &ui);
  const int y = 50;
  int from = -1, to = -1;  // the panel's pure green run along the row
  for (int x = 0; x < kWidth; ++x) {
    const std::uint8_t* p = withUi.At(x, y);
    if (p[0] == 0 && p[1] == 255 && p[2] == 0) {
      if (from < 0) from = x;
      to = x;
    }
  }
  ASSERT_GE(from, 2) << "no panel on the row";
  EXPECT_GE(to - from, 40);
  for (int x = from; x <= to; ++x) EXPECT_EQ(withUi.At(x, y)[1], 255) << "the panel has a hole at " << x;
  for (int x : {from - 2, to + 2}) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(withUi.At(x, y)[c], bare.At(x, y)[c]) << "the panel bleeds at x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, PostProcessTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "gles" : "core"); });

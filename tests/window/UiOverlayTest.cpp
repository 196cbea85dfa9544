#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlWindow.h"
#include "engine/render/UiOverlay.h"
#include "engine/ui/UiDrawList.h"
#include "tests/window/WindowPicture.h"

using namespace engine;

namespace {

constexpr int kWidth = 160, kHeight = 120;

using window_testing::Picture;

// The UI overlay alone over black, in an offscreen window (core or ES context): a blue
// rounded panel with a white label and a red bar beside it.
class UiOverlayTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string error;
    window_ = window_testing::OffscreenWindow(kWidth, kHeight, GetParam(), error);
    ASSERT_NE(window_, nullptr) << error;
    overlay_ = std::make_unique<UiOverlay>();
    ASSERT_TRUE(overlay_->Init(GetParam() ? "#version 300 es" : "#version 330"));
    list_.AddQuad({{{10, 10}, {90, 50}}, {0.1f, 0.2f, 0.9f, 1.0f}, "", 1.0f, 12.0f});
    list_.AddText({{{10, 10}, {90, 50}}, "", 20.0f, Vector4(1.0f), UiDrawList::Align::Center});
    list_.AddQuad({{{100, 10}, {150, 50}}, {0.9f, 0.1f, 0.1f, 1.0f}, "", 1.0f, 0.0f});
  }
  void TearDown() override {
    overlay_.reset();
    window_.reset();
  }

  Picture Draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    overlay_->Draw(list_, kWidth, kHeight);
    return Picture::Of(*window_);
  }
  UiDrawList::Text& Label() { return list_.items[1].text; }
  UiDrawList::Quad& Bar() { return list_.items[2].quad; }

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<UiOverlay> overlay_;
  UiDrawList list_;
};

}  // namespace

// The panel's corners are cut round (the corner pixel shows the background, the middle of
// each edge the panel), the square bar's are not.
TEST_P(UiOverlayTest, RoundedCornersAreCutAndSquareOnesKept) {
  const Picture p = Draw();
  ASSERT_EQ(p.width, kWidth);
  struct Case {
    int x, y;
    bool panel;
  };
  for (const Case& c : {Case{10, 10, false}, Case{89, 49, false}, Case{50, 10, true}, Case{10, 30, true},
                        Case{89, 30, true}, Case{50, 30, true}, Case{22, 22, true}}) {
    EXPECT_EQ(p.At(c.x, c.y)[2] > 200, c.panel) << c.x << "," << c.y;
  }
  for (const auto& [x, y] : {std::pair{100, 10}, {149, 10}, {100, 49}, {149, 49}}) {
    EXPECT_GT(p.At(x, y)[0], 200) << "bar corner " << x << "," << y;
  }
}

// An unchanged list is drawn from the geometry uploaded before; a new colour or a new text is
// built and shown at once.
TEST_P(UiOverlayTest, TheGeometryIsRebuiltOnlyWhenTheListChanges) {
  const Picture first = Draw();
  const Picture again = Draw();
  EXPECT_EQ(overlay_->Builds(), 1u);
  EXPECT_EQ(first.rgba, again.rgba);

  Bar().colour = Vector4(0.1f, 0.9f, 0.1f, 1.0f);
  const Picture green = Draw();
  EXPECT_EQ(overlay_->Builds(), 2u);
  EXPECT_GT(green.At(125, 30)[1], 200);
  EXPECT_LT(green.At(125, 30)[0], 60);

  const int blank = green.Bright();
  Label().text = "OK";
  const Picture labelled = Draw();
  EXPECT_EQ(overlay_->Builds(), 3u);
  EXPECT_GT(labelled.Bright(), blank + 40) << "the label's glyphs are not drawn";
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiOverlayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Es" : "Core"; });

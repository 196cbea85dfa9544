#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/window/WindowRun.h"

namespace {

namespace fs = std::filesystem;
using window_testing::Image;

window_testing::Image ShootCity(const std::string& window) {
  fs::path dir = fs::path(::testing::TempDir()) / ("ironfold-hud-text-" + window);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path png = dir / "city.png";
  const std::vector<std::string> argv = {"xvfb-run", "-a", "-s", "-screen 0 2000x2000x24", IRONFOLD_BINARY,
                                         "--window", window, "--scene", "2", "--skip-cutscenes", "--frames", "300",
                                         "--screenshot",
                                         png.string(), "--data-dir", dir.string()};
  EXPECT_EQ(window_testing::RunCommand(argv, false), 0) << window;
  return window_testing::Load(png);
}

float Luma(const unsigned char* p) { return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]; }

// How the edges of the light button labels look: pixels of the glyphs' fill, and beside them
// either a step between the fill and its dark rim (soft) or the rim itself (hard).
struct Edges {
  int fill = 0, soft = 0, hard = 0;
  double SoftShare() const { return soft + hard > 0 ? static_cast<double>(soft) / (soft + hard) : 0.0; }
};

Edges LabelEdges(const Image& image) {
  auto fill = [&](int x, int y) {
    const unsigned char* p = image.At(x, y);
    return p[0] >= 225 && p[1] >= 225 && p[2] >= 225;
  };
  auto buttonBlue = [&](int x, int y) {  // the transformation buttons' colour
    const unsigned char* p = image.At(x, y);
    return std::abs(p[0] - 69) <= 14 && std::abs(p[1] - 115) <= 14 && std::abs(p[2] - 199) <= 14;
  };
  Edges e;
  // The transformation buttons, bottom right at every window shape.
  const int x0 = image.width * 55 / 100 + 8, y0 = image.height * 75 / 100 + 8;
  for (int y = y0; y < image.height - 8; ++y) {
    for (int x = x0; x < image.width - 8; ++x) {
      if (!fill(x, y)) continue;
      bool onButton = false;
      for (int dy = -8; dy <= 8 && !onButton; dy += 4) {
        for (int dx = -8; dx <= 8 && !onButton; dx += 4) onButton = buttonBlue(x + dx, y + dy);
      }
      if (!onButton) continue;
      ++e.fill;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (fill(x + dx, y + dy)) continue;
        const float l = Luma(image.At(x + dx, y + dy));
        if (l < 60.0f) {
          ++e.hard;
        } else if (l < 205.0f) {
          ++e.soft;
        }
      }
    }
  }
  return e;
}

// The HUD's text is a smooth outline font: where a glyph's light fill meets its dark rim,
// most steps pass through shades in between. A pixel font (or glyphs sampled without
// filtering) jumps straight from fill to rim.
TEST(HudTextScreenshot, GlyphEdgesAreAntiAliased) {
  if (!window_testing::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  for (const std::string window : {"1280x720", "720x1280"}) {
    const Image city = ShootCity(window);
    ASSERT_GT(city.width, 0) << window;
    const Edges e = LabelEdges(city);
    EXPECT_GT(e.fill, 300) << window << ": the button labels are not there";
    EXPECT_GT(e.SoftShare(), 0.7) << window << ": " << e.soft << " soft and " << e.hard << " hard glyph edges";
  }
}

}  // namespace

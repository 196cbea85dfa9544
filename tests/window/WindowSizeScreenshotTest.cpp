#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/WindowRun.h"

namespace {

namespace fs = std::filesystem;
using window_testing::Image;

struct Size {
  int width, height;
};

// Pixels of one colour (each channel within 12) in a region given as fractions of the image.
int CountColour(const Image& image, int r, int g, int b, float x0, float y0, float x1, float y1) {
  int n = 0;
  for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
    for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
      const unsigned char* p = image.At(x, y);
      if (std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12) ++n;
    }
  }
  return n;
}

Image Shoot(const std::string& scene, const Size& size) {
  const std::string name = scene + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
  fs::path dir = fs::path(::testing::TempDir()) / ("ironfold-window-size-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path png = dir / "out.png";
  const std::string window = std::to_string(size.width) + "x" + std::to_string(size.height);
  std::vector<std::string> argv = {"xvfb-run", "-a", "-s", "-screen 0 2000x2000x24", IRONFOLD_BINARY,
                                   "--window", window, "--scene", scene, "--skip-cutscenes", "--frames", "400",
                                   "--screenshot",
                                   png.string(), "--data-dir", dir.string()};
  EXPECT_EQ(window_testing::RunCommand(argv, false), 0) << name;
  return window_testing::Load(png);
}

// Landscape at two densities and a portrait phone: the window is the size asked for, the
// banner's strip runs along the top, and the controls are drawn in the corners they belong
// to (the blue of the buttons in each), so none is lost off the screen. One test a size, so
// the three run side by side.
class WindowSizeScreenshot : public ::testing::TestWithParam<Size> {};

TEST_P(WindowSizeScreenshot, TheHudAndTheMenuAreDrawnInTheirCorners) {
  if (!window_testing::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  constexpr int kBlue[] = {69, 115, 199};   // the buttons
  constexpr int kStrip[] = {15, 18, 23};    // the banner's strip
  constexpr int kAccent[] = {242, 173, 41};  // the menu's PLAY button
  const Size size = GetParam();
  const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
  const Image city = Shoot("2", size);
  ASSERT_EQ(city.width, size.width) << where;
  ASSERT_EQ(city.height, size.height) << where;
  auto blue = [&](const Image& image, float x0, float y0, float x1, float y1) {
    return CountColour(image, kBlue[0], kBlue[1], kBlue[2], x0, y0, x1, y1);
  };
  EXPECT_GT(CountColour(city, kStrip[0], kStrip[1], kStrip[2], 0.0f, 0.0f, 1.0f, 0.03f),
            city.width * city.height / 60)
      << where << ": the banner's strip";
  EXPECT_GT(blue(city, 0.6f, 0.0f, 1.0f, 0.25f), 500) << where << ": pause, top right";
  EXPECT_GT(blue(city, 0.55f, 0.75f, 1.0f, 1.0f), 4000) << where << ": transformations, bottom right";

  const Image menu = Shoot("1", size);
  ASSERT_EQ(menu.width, size.width) << where;
  EXPECT_GT(CountColour(menu, kAccent[0], kAccent[1], kAccent[2], 0.0f, 0.0f, 0.5f, 1.0f), 2000)
      << where << ": PLAY, on the left";
  EXPECT_GT(blue(menu, 0.5f, 0.0f, 1.0f, 1.0f), 2000) << where << ": the side buttons, on the right";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeScreenshot,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

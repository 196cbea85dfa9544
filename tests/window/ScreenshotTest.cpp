#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/window/DemoScene.h"
#include "tests/window/WindowRun.h"

namespace {

namespace fs = std::filesystem;
using window_testing::Image;
using window_testing::Load;
using window_testing::OnPath;
using window_testing::RunCommand;

struct Mode {
  const char* name;
  bool offscreen;  // SDL's offscreen driver, no X server at all
  bool gles = false;  // through an OpenGL ES 3.0 context
};

class ScreenshotTest : public ::testing::TestWithParam<Mode> {};

}  // namespace

TEST_P(ScreenshotTest, DemoSceneShowsPrimitivesAndTheUiOverTheBackground) {
  const Mode mode = GetParam();
  if (!mode.offscreen && !OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = fs::path(::testing::TempDir()) / ("ironfold-window-" + std::string(mode.name));
  fs::create_directories(dir);
  fs::path png = dir / "out.png";
  fs::remove(png);

  std::vector<std::string> argv;
  if (!mode.offscreen) argv = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
  for (const char* a : {IRONFOLD_BINARY, "--demo", "--frames", "5", "--screenshot"}) argv.emplace_back(a);
  argv.push_back(png.string());
  argv.push_back("--data-dir");
  argv.push_back(dir.string());
  if (mode.gles) argv.push_back("--gles");
  ASSERT_EQ(RunCommand(argv, mode.offscreen), 0);

  Image image = Load(png);
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);

  // Not blank: many colours (shaded faces, text, effects), not one flat fill.
  std::set<unsigned> colours;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3 * 7) {
    colours.insert(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]);
  }
  EXPECT_GT(colours.size(), 50u);

  // The panel reads clearly against the sky behind it (top right is open sky in the demo).
  const auto& p = app::kDemoPanel;
  auto panel = image.Mean(static_cast<int>(p.min.x) + 10, static_cast<int>(p.min.y) + 10,
                          static_cast<int>(p.max.x) - 10, static_cast<int>(p.max.y) - 10);
  auto sky = image.Mean(1000, 10, 1270, 100);
  double difference = 0.0;
  for (int c = 0; c < 3; ++c) difference += std::abs(panel[c] - sky[c]);
  EXPECT_GT(difference, 120.0);

  // The button is its own colour, and the scene's middle is not sky.
  const auto& b = app::kDemoButton;
  auto button = image.Mean(static_cast<int>(b.min.x) + 5, static_cast<int>(b.min.y) + 5,
                           static_cast<int>(b.min.x) + 60, static_cast<int>(b.max.y) - 5);
  EXPECT_GT(button[2], button[0] + 80.0);  // blue
  // The ring sweeps clockwise from the top: filled at three o'clock, still bare at half past
  // ten. The gauge fills from the bottom.
  auto at = [&](float x, float y) {
    return image.Mean(static_cast<int>(x) - 2, static_cast<int>(y) - 2, static_cast<int>(x) + 3,
                      static_cast<int>(y) + 3);
  };
  auto yellow = [](const std::array<double, 3>& c) { return c[0] > 180.0 && c[1] > 120.0 && c[2] < 100.0; };
  const auto& ring = app::kDemoRing;
  const float cx = (ring.min.x + ring.max.x) * 0.5f, cy = (ring.min.y + ring.max.y) * 0.5f;
  const float band = (ring.max.x - ring.min.x) * 0.5f - 4.0f;  // inside the drawn band
  EXPECT_TRUE(yellow(at(cx + band, cy)));
  EXPECT_TRUE(yellow(at(cx, cy + band)));
  EXPECT_FALSE(yellow(at(cx - band * 0.7f, cy - band * 0.7f)));
  const auto& g = app::kDemoGauge;
  auto gaugeLow = at((g.min.x + g.max.x) * 0.5f, g.max.y - 10.0f);
  auto gaugeHigh = at((g.min.x + g.max.x) * 0.5f, g.min.y + 10.0f);
  EXPECT_GT(gaugeLow[0], gaugeHigh[0] + 80.0);  // red below, the bare track above

  // Each of the four primitives shows in its own colour below the panel: a renderer that drops
  // the near sides of closed shapes leaves only the ground here.
  struct Hue {
    const char* name;
    int channel;  // the one that leads
  };
  for (const Hue& hue : {Hue{"red box", 0}, Hue{"green capsule", 1}, Hue{"blue sphere", 2}}) {
    int count = 0;
    for (int y = 300; y < 460; ++y) {
      for (int x = 360; x < 900; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 3;
        const int lead = image.rgb[i + static_cast<std::size_t>(hue.channel)];
        const int other1 = image.rgb[i + static_cast<std::size_t>((hue.channel + 1) % 3)];
        const int other2 = image.rgb[i + static_cast<std::size_t>((hue.channel + 2) % 3)];
        if (lead > other1 + 60 && lead > other2 + 60) ++count;
      }
    }
    EXPECT_GT(count, 800) << hue.name;
  }

  auto middle = image.Mean(600, 500, 700, 600);
  double groundVsSky = 0.0;
  for (int c = 0; c < 3; ++c) groundVsSky += std::abs(middle[c] - sky[c]);
  EXPECT_GT(groundVsSky, 40.0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ScreenshotTest, ::testing::Values(Mode{"xvfb", false}, Mode{"offscreen", true},
                                                                      Mode{"xvfb_gles", false, true},
                                                                      Mode{"offscreen_gles", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/window/WindowRun.h"

namespace {

namespace fs = std::filesystem;
using window_testing::Image;
using window_testing::Load;
using window_testing::RunCommand;

struct Rgb {
  int r, g, b;
  int Brightness() const { return r + g + b; }
};

Rgb Pixel(const Image& image, int x, int y) {
  const unsigned char* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

bool SkyBlue(const Rgb& c) { return c.b > 150 && c.b > c.r + 25; }
bool Grey(const Rgb& c) { return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 18 && c.Brightness() > 60; }

// Runs of one grey along a row: where a tower's sides show.
struct GreyRun {
  int from, to;  // x, inclusive
  double brightness;
};
std::vector<GreyRun> GreyRuns(const Image& image, int y) {
  std::vector<GreyRun> runs;
  int start = -1;
  double sum = 0.0;
  Rgb first{0, 0, 0};
  for (int x = 0; x <= image.width; ++x) {
    const bool inside = x < image.width && Grey(Pixel(image, x, y)) &&
                        (start < 0 || std::abs(Pixel(image, x, y).Brightness() - first.Brightness()) < 24);
    if (inside && start < 0) {
      start = x;
      first = Pixel(image, x, y);
      sum = 0.0;
    }
    if (inside) sum += Pixel(image, x, y).Brightness();
    if (!inside && start >= 0) {
      if (x - start >= 30) runs.push_back({start, x - 1, sum / (x - start)});
      start = -1;
      if (x < image.width && Grey(Pixel(image, x, y))) --x;  // a new run may start right here
    }
  }
  return runs;
}

// The most stripes of paint (bright, a few pixels wide at least) between stretches of dark
// asphalt along any row in a band of the image.
int MostStripes(const Image& image, int fromY, int toY) {
  int most = 0;
  for (int y = fromY; y < toY; y += 4) {
    int stripes = 0, paintRun = 0;
    bool afterAsphalt = false;
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = Pixel(image, x, y);
      if (c.Brightness() > 420 && Grey(c)) {
        ++paintRun;
      } else if (c.Brightness() < 300) {  // what lies between (a soft edge) ends neither
        if (afterAsphalt && paintRun >= 6) ++stripes;
        afterAsphalt = true;
        paintRun = 0;
      }
    }
    most = std::max(most, stripes);
  }
  return most;
}

class CityLightingTest : public ::testing::TestWithParam<bool> {};

}  // namespace

// The city by day under its sky: the sky between the towers grades from the zenith's deeper
// blue to the paler horizon, and a tower shows a sunlit side beside one turned from the sun
// that the sky's light still keeps readable (not near-black), on streets painted with markings.
TEST_P(CityLightingTest, TheCityHasASkyGradientAndTowersWithLitAndShadedSides) {
  const bool gles = GetParam();
  fs::path dir = fs::path(::testing::TempDir()) / (gles ? "ironfold-city-light-gles" : "ironfold-city-light");
  fs::remove_all(dir);  // a first run, every time
  fs::create_directories(dir);
  fs::path png = dir / "city.png";
  // Two seconds in: the camera has come down behind the robot, looking along a street.
  std::vector<std::string> argv{IRONFOLD_BINARY, "--scene", "2", "--skip-cutscenes", "--frames", "120", "--seed", "1",
                                "--screenshot", png.string(), "--data-dir", dir.string()};
  if (gles) argv.push_back("--gles");
  ASSERT_EQ(RunCommand(argv, true), 0);
  Image image = Load(png);
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);

  // The tallest column of open sky, top to bottom.
  int bestX = -1, bestTop = 0, bestLength = 0;
  for (int x = 0; x < image.width; x += 4) {
    for (int y = 0; y < image.height / 2; ++y) {
      int length = 0;
      while (y + length < image.height && SkyBlue(Pixel(image, x, y + length))) ++length;
      if (length > bestLength) {
        bestX = x;
        bestTop = y;
        bestLength = length;
      }
      y += length;
    }
  }
  ASSERT_GE(bestLength, 60) << "no open sky";
  auto mean = [&](int from, int to) {
    Rgb sum{0, 0, 0};
    for (int y = from; y < to; ++y) {
      const Rgb c = Pixel(image, bestX, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
    }
    const int n = to - from;
    return Rgb{sum.r / n, sum.g / n, sum.b / n};
  };
  const Rgb zenith = mean(bestTop, bestTop + 8), horizon = mean(bestTop + bestLength - 8, bestTop + bestLength);
  EXPECT_LT(zenith.Brightness() + 20, horizon.Brightness())
      << "the sky is one flat colour (column at x " << bestX << ", rows " << bestTop << " to "
      << bestTop + bestLength << ")";

  // Two sides of one tower meet along a sharp edge: one in the sun, one turned from it.
  bool found = false;
  for (int y = 100; y < 300 && !found; y += 10) {
    const std::vector<GreyRun> runs = GreyRuns(image, y);
    for (std::size_t i = 0; i + 1 < runs.size() && !found; ++i) {
      if (runs[i + 1].from - runs[i].to > 3) continue;
      const double lit = std::max(runs[i].brightness, runs[i + 1].brightness);
      const double shaded = std::min(runs[i].brightness, runs[i + 1].brightness);
      found = lit > shaded * 1.2 && shaded > lit * 0.35;
    }
  }
  EXPECT_TRUE(found) << "no tower with a lit and a shaded side";

  // The robot stands at a junction: the street before it shows the zebra crossing's stripes.
  EXPECT_GE(MostStripes(image, image.height * 2 / 3, image.height * 7 / 8), 5) << "no road markings";
}

INSTANTIATE_TEST_SUITE_P(Contexts, CityLightingTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "gles" : "core"); });

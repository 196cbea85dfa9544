#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/AntiAliasing.h"

namespace app {

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  bool help = false;
  bool offline = false;
  bool demo = false;
  bool gles = false;  // open an OpenGL ES 3.0 context, as phones have
  engine::AntiAliasing aa = engine::AntiAliasing::Auto;  // --aa: how the window smooths edges
  bool sdkWallClock = false;  // the SDK stand-ins' delays count wall seconds even on the virtual clock
  bool skipCutscenes = false;  // developer runs: the career levels' intro cutscenes end at once
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  std::string screenshot;
  std::string autoplay;
  std::string uiFont;  // --ui-font: the UI's TrueType file; empty keeps the engine's default
  int windowWidth = 1280, windowHeight = 720;  // --window WxH
  std::optional<int> scene;  // --scene; the splash (build index 0) when not given
  std::vector<std::string> sdkFlags;  // --ads-*, --analytics-*, --app-platform-*: the SDK stand-ins' behaviour

  int FirstScene() const { return scene.value_or(0); }
};

// The largest numbers the command line takes: enough for any soak, small enough that the
// frame loop's counters and the clock stay exact.
inline constexpr double kMaxSeconds = 1'000'000.0;       // about 11 days of game clock
inline constexpr std::int64_t kMaxFrames = 100'000'000;  // about 19 days at 60 frames a second

struct ParseResult {
  AppOptions options;
  std::string error;  // one line, empty when the command line was fine
};

// Every mistake on the command line is found here, so the game refuses it before anything
// starts: unknown or repeated options, numbers that are not finite or out of range, flags
// that contradict each other, SDK flags with bad values.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

// Exit status of a refused command line.
inline constexpr int kUsageExitCode = 2;

}  // namespace app

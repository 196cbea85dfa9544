#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  bool help = false;
  bool offline = false;
  bool demo = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  std::string screenshot;
  std::string autoplay;
  int firstScene = 0;
  std::vector<std::string> sdkFlags;  // --ads-*, --analytics-*, --app-platform-*: the SDK stand-ins' behaviour
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the line was fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app

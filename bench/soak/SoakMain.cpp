// soak: the monkey plays the headless game for hours of game clock (6 h unless told) and the
// run reports its memory and its error lines in one line:
//   soak seconds=S rss_start_kb=A rss_end_kb=B errors=N
// The goal is B - A under 1024 and N = 0. A is taken once the warm-up is over (the first
// scenes loaded and played a while: a sixth of the run, at most five minutes), so the figure
// is growth, not start-up. Usage: soak [SECONDS] [SEED]
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/FrontEndFrame.h"
#include "app/GameSetup.h"
#include "app/HeadlessFrontEnd.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace {

constexpr double kDefaultSeconds = 6.0 * 3600.0;
constexpr double kMaxWarmUpSeconds = 300.0;

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

template <typename T>
bool ParseArg(const char* text, T& out) {
  const char* end = text + std::char_traits<char>::length(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = kDefaultSeconds;
  std::uint64_t seed = 1;
  if (argc > 3 || (argc > 1 && (!ParseArg(argv[1], seconds) || !std::isfinite(seconds) || seconds <= 0.0 ||
                                seconds > app::kMaxSeconds)) ||
      (argc > 2 && !ParseArg(argv[2], seed))) {
    std::fprintf(stderr, "usage: soak [SECONDS (0 to 1000000, default 21600)] [SEED]\n");
    return app::kUsageExitCode;
  }

  char folder[] = "/tmp/ironfold-soak-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::perror("soak: cannot make a data folder");
    return 1;
  }
  app::AppOptions options;
  options.headless = true;
  options.autoplay = "monkey";
  options.seconds = seconds;
  options.seed = seed;
  options.dataDir = folder;

  // Errors are counted (the first few shown); everything else the game says is dropped.
  long errors = 0;
  auto previous = engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view text) {
    if (level < engine::LogLevel::Error) return;
    if (++errors <= 5) std::fprintf(stderr, "soak: %.*s\n", static_cast<int>(text.size()), text.data());
  });

  long rssStart = -1;
  int exitCode = 0;
  {
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>());
    app::GameSetup setup = app::SetUpGame(runtime, options, /*headless=*/true);
    if (!setup.ok) {
      exitCode = setup.exitCode;
    } else {
      const double warmUp = std::min(kMaxWarmUpSeconds, seconds / 6.0);
      const double end = seconds - 1e-9;
      while (!runtime.QuitRequested() && runtime.TimeNow().realTime < end) {
        app::RunFrontEndFrame(runtime);
        if (rssStart < 0 && runtime.TimeNow().realTime >= warmUp) rssStart = ResidentKilobytes();
      }
      const long rssEnd = ResidentKilobytes();
      std::printf("soak seconds=%.0f rss_start_kb=%ld rss_end_kb=%ld errors=%ld\n", runtime.TimeNow().realTime,
                  rssStart, rssEnd, errors);
    }
  }
  engine::Log::SetSink(std::move(previous));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return exitCode;
}

#include "app/AppOptions.h"

#include <charconv>

namespace app {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* UsageText() {
  return "usage: ironfold [options]\n"
         "  --headless          run without a window on the virtual clock (default when there is no display)\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game clock (headless runs stop after 60 s unless told)\n"
         "  --seed N            seed the random numbers (repeatable runs)\n"
         "  --data-dir DIR      where the progress store, loadout and analytics live\n"
         "  --offline           behave as if the network were unreachable (no ads, no store pages)\n"
         "  --autoplay SCRIPT   let the bot drive the game: idle, menu-to-level, career-level-one, or monkey\n"
         "                      (random presses for --seconds, seeded by --seed)\n"
         "  --scene N           start at build index N instead of the splash (developer runs)\n"
         "  --screenshot FILE   save a PNG of the window after --frames N frames (N/60 s of game clock), then exit\n"
         "  --demo              show the renderer demo scene\n"
         "  --ads-viewer=watches-to-end|closes-early, --ads-fill=0..1, --ads-load-delay=S, --ads-seconds=S,\n"
         "  --ads-consent-required, --analytics-echo, --app-platform-status=...\n"
         "                      how the stand-in ads, analytics and app-platform services behave\n"
         "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) break;
      if (!ParseNumber(v, n) || n < 0) {
        result.error = "--frames wants a whole number >= 0, not \"" + v + "\"";
        break;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) break;
      if (!ParseNumber(v, s) || !(s >= 0)) {
        result.error = "--seconds wants a number >= 0, not \"" + v + "\"";
        break;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (!value(v)) break;
      if (!ParseNumber(v, s)) {
        result.error = "--seed wants a whole number >= 0, not \"" + v + "\"";
        break;
      }
      o.seed = s;
    } else if (a == "--scene") {
      int s = 0;
      if (!value(v)) break;
      if (!ParseNumber(v, s) || s < 0) {
        result.error = "--scene wants a build index >= 0, not \"" + v + "\"";
        break;
      }
      o.firstScene = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (a == "--autoplay") {
      if (!value(o.autoplay)) break;
    } else if (a.rfind("--ads-", 0) == 0 || a.rfind("--analytics-", 0) == 0 || a.rfind("--app-platform-", 0) == 0) {
      o.sdkFlags.push_back(a);  // checked against the SDK settings when they are loaded
    } else {
      result.error = "unknown option \"" + a + "\"";
      break;
    }
  }
  return result;
}

}  // namespace app

/*
 * Turns the command line into an AppOptions, or into a one-line error for the first mistake met.
 * ParseCommandLine walks the arguments once, left to right, and the small helpers before it answer
 * what it asks of them: is this a repeat, is this a complete number, is this a script the bot has.
 * Values are checked as they are read, while the clash between --demo and --autoplay or --scene
 * waits until the loop is over. Nothing is started or loaded here.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <set>

#include "app/Autoplay.h"
#include "sdk/SdkSettings.h"

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" reads as 12 but leaves ptr short of end and is refused. Empty text, leading spaces, a plus
// sign and values too large for T fail too. As "12x" has already written to out, callers may use
// out only after a true result.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The name an option is known by, without its "=value".
std::string OptionName(const std::string& arg) { return arg.substr(0, arg.find('=')); }

// rfind at position 0 can match only at the very start, which makes it a prefix test:
// "--ads-fill=0.5" passes. The rest of the name is not looked at; ApplyFlag judges that later.
bool IsSdkFlag(const std::string& a) {
  return a.rfind("--ads-", 0) == 0 || a.rfind("--analytics-", 0) == 0 || a.rfind("--app-platform-", 0) == 0;
}

// Options that may not be repeated: all but --help.
bool IsKnown(const std::string& a) {
  // This table serves only the repeat check. An option handled in ParseCommandLine but absent here
  // would still work, and a second use of it would silently replace the first.
  static const std::set<std::string> known = {"--headless", "--offline",  "--demo",     "--sdk-wall-clock",
                                              "--frames",   "--seconds",  "--seed",     "--scene",
                                              "--data-dir", "--screenshot", "--autoplay", "--window", "--gles",
                                              "--ui-font",  "--aa",     "--skip-cutscenes"};
  return known.count(a) != 0 || IsSdkFlag(a);
}

// Searches the same list that AutoplayNames prints, so a refusal names exactly the scripts that
// are accepted.
bool KnownAutoplay(const std::string& name) {
  for (const std::string& known : AutoplayScriptNames()) {
    if (known == name) return true;
  }
  return false;
}

std::string AutoplayNames() {
  std::string names;
  for (const std::string& n : AutoplayScriptNames()) names += (names.empty() ? "" : ", ") + n;
  return names;
}

}  // namespace

// The limits, the window's default size and the exit status are typed out here, so a change to
// kMaxFrames, kMaxSeconds, AppOptions or kUsageExitCode needs the same change in this text. So do
// the script names, which the --autoplay error takes from AutoplayScriptNames instead.
const char* UsageText() {
  return "usage: ironfold [options]\n"
         "  --headless          run without a window on the virtual clock (default when there is no display)\n"
         "  --frames N          stop after N frames (0 to 100000000)\n"
         "  --seconds S         stop after S seconds of game clock, 0 to 1000000 (headless runs stop after 60 s\n"
         "                      unless told; a script's run goes on until the script ends)\n"
         "  --seed N            seed the random numbers (repeatable runs)\n"
         "  --data-dir DIR      where the progress store, loadout and analytics live\n"
         "  --offline           behave as if the network were unreachable (no ads, no store pages)\n"
         "  --autoplay SCRIPT   let the bot drive the game: idle, menu-to-level, career-level-one (dives,\n"
         "                      lands and fights level 1 to its win), career (levels 1 to 3 with their\n"
         "                      cutscenes, each won by fighting), survival (fights until the robot falls),\n"
         "                      arenas (the kung-fu stunt and a squid fight), rideables (the boards, the\n"
         "                      chair, the jet through the fly rings, a swim), economy (from a fresh\n"
         "                      store: daily reward, video cards, level 1 doubled, an achievement, a\n"
         "                      robot bought), loadout (with --scene 20: the loadout menu into the\n"
         "                      mission), controls (rebinds Jump in the controls panel), mech-battle\n"
         "                      (menu, loadout, the team battle to its scoreboard), or monkey (random\n"
         "                      presses for --seconds, seeded by --seed); a script that cannot finish\n"
         "                      ends the run with exit status 1\n"
         "  --scene N           start at build index N instead of the splash (developer runs)\n"
         "  --skip-cutscenes    end the career levels' intro cutscenes at once and start on the ground,\n"
         "                      with no sky dive (developer runs)\n"
         "  --screenshot FILE   save a PNG of the window after --frames N frames (N/60 s of game clock), then exit\n"
         "  --window WxH        open the window at W x H pixels (default 1280x720; portrait sizes too)\n"
         "  --demo              show the renderer demo scene (not with --autoplay or --scene)\n"
         "  --gles              draw through an OpenGL ES 3.0 context, as on phones\n"
         "  --aa MODE           anti-aliasing: auto (multisampling where the driver offers it, else the\n"
         "                      post-process edge filter; the default), post (always the filter) or off\n"
         "  --ui-font FILE      the TrueType font of the UI's texts (default DejaVu Sans Bold from\n"
         "                      fonts-dejavu-core; the built-in pixel font if the file cannot be read)\n"
         "  --ads-viewer=watches-to-end|closes-early, --ads-fill=0..1, --ads-load-delay=S, --ads-seconds=S,\n"
         "  --ads-consent-required, --analytics-echo,\n"
         "  --app-platform-status=available|missing|outdated|disabled|error\n"
         "                      how the stand-in ads, analytics and app-platform services behave\n"
         "  --sdk-wall-clock    the stand-ins answer after wall-clock delays and on their own time even on the\n"
         "                      virtual clock: the run no longer repeats, but their threads race the game for\n"
         "                      real (thread checks)\n"
         "  --help              show this text\n"
         "A command line the game cannot follow is refused with one line and exit status 2.\n";
}

// Callers must look at error before they use options, as a refused line leaves whatever was set
// before the mistake. For "--gles --frames x", gles is already true when the error is written.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Plain options enter seen as they stand, SDK flags without their value, so --ads-fill=0
    // followed by --ads-fill=1 counts as a repeat.
    const std::string& a = args[i];
    // Asking twice is a contradiction or a typo either way; neither answer would be the one meant.
    if (IsKnown(a) && !seen.insert(IsSdkFlag(a) ? OptionName(a) : a).second) {
      result.error = OptionName(a) + " is given twice";
      break;
    }
    // Takes the next argument and moves i onto it, so the loop's own ++i steps past it: with
    // --frames at index 3, the value is args[4] and parsing resumes at 5. Whatever stands there is
    // taken, even text that begins with dashes, and it skips the repeat check.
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
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--sdk-wall-clock") {
      o.sdkWallClock = true;
    } else if (a == "--skip-cutscenes") {
      o.skipCutscenes = true;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) break;
      if (!ParseNumber(v, n) || n < 0 || n > kMaxFrames) {
        result.error = "--frames wants a whole number from 0 to 100000000, not \"" + v + "\"";
        break;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) break;
      // from_chars reads "inf" and "nan" as doubles. A NaN makes both range comparisons false and
      // would slip through them, hence the isfinite test.
      if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0.0 || s > kMaxSeconds) {
        result.error = "--seconds wants a number from 0 to 1000000, not \"" + v + "\"";
        break;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (!value(v)) break;
      // No range test is needed: for an unsigned type from_chars refuses a minus sign, and
      // 18446744073709551616 no longer fits in 64 bits and fails as out of range.
      if (!ParseNumber(v, s)) {
        result.error = "--seed wants a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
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
      o.scene = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
      if (o.dataDir.empty()) {
        result.error = "--data-dir wants a folder, not an empty name";
        break;
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) break;
      if (o.screenshot.empty()) {
        result.error = "--screenshot wants a file name, not an empty one";
        break;
      }
    } else if (a == "--aa") {
      if (!value(v)) break;
      if (!engine::ParseAntiAliasing(v, o.aa)) {
        result.error = "--aa wants auto, post or off, not \"" + v + "\"";
        break;
      }
    } else if (a == "--ui-font") {
      if (!value(o.uiFont)) break;
      if (o.uiFont.empty()) {
        result.error = "--ui-font wants a font file, not an empty name";
        break;
      }
    } else if (a == "--window") {
      if (!value(v)) break;
      const std::size_t x = v.find('x');
      int w = 0, h = 0;
      // For "1280x720" x is 4 and the halves are "1280" and "720"; "1280x720x2" fails because
      // "720x2" is not a whole number. The npos test comes first, since without an x there are no
      // halves to cut.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        result.error = "--window wants a size like 1280x720 (64 to 8192 each way), not \"" + v + "\"";
        break;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--autoplay") {
      if (!value(o.autoplay)) break;
      if (!KnownAutoplay(o.autoplay)) {
        result.error = "--autoplay wants one of " + AutoplayNames() + ", not \"" + o.autoplay + "\"";
        break;
      }
    } else if (IsSdkFlag(a)) {
      // Checked now against the defaults, so a bad value is refused like any other; applied
      // to the shipped settings once they are loaded.
      sdk::SdkSettings check;
      // Each flag is tried on fresh defaults of its own, so the outcome does not depend on the
      // flags before it.
      if (!check.ApplyFlag(a)) {
        result.error = "unknown option or bad value \"" + a + "\"";
        break;
      }
      o.sdkFlags.push_back(a);
    } else {
      result.error = "unknown option \"" + a + "\"";
      break;
    }
  }
  // Done after the loop so that the order of the options does not matter. o.scene asks whether a
  // scene was given, not which one, so --demo with --scene 0 is refused too. An error found
  // earlier is kept.
  if (result.error.empty() && o.demo && (!o.autoplay.empty() || o.scene)) {
    result.error = std::string("--demo shows the renderer demo alone; it does not go with ") +
                   (o.autoplay.empty() ? "--scene" : "--autoplay");
  }
  return result;
}

}  // namespace app

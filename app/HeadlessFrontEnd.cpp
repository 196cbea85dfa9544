#include "app/HeadlessFrontEnd.h"

#include <cstdio>
#include <memory>

#include "app/FrontEndFrame.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {
// Without a limit a headless run still ends: nobody can play it.
constexpr double kDefaultSeconds = 60.0;
// A script ends itself (each of its steps has a time limit) and a fight may well take longer
// than a minute; this only stops a script that never says it is done.
constexpr double kScriptSeconds = 900.0;
}  // namespace

int RunHeadless(engine::Runtime& runtime, const AppOptions& options) {
  auto previous = engine::Log::SetSink([&runtime](engine::LogLevel level, std::string_view text) {
    const double t = runtime.TimeNow().realTime;
    if (level >= engine::LogLevel::Warning) {
      std::fprintf(stdout, "[%8.2f] %s: %.*s\n", t, engine::ToString(level), static_cast<int>(text.size()),
                   text.data());
    } else {
      std::fprintf(stdout, "[%8.2f] %.*s\n", t, static_cast<int>(text.size()), text.data());
    }
  });

  const bool script = !options.autoplay.empty() && options.autoplay != "monkey";
  const double seconds =
      options.seconds ? *options.seconds : (options.frames ? -1.0 : (script ? kScriptSeconds : kDefaultSeconds));
  std::uint64_t frames = 0;
  const double end = seconds >= 0 ? seconds - 1e-9 : 0.0;
  while (!runtime.QuitRequested()) {
    if (options.frames && frames >= static_cast<std::uint64_t>(*options.frames)) break;
    if (seconds >= 0 && runtime.TimeNow().realTime >= end) break;
    RunFrontEndFrame(runtime);
    ++frames;
  }
  engine::Log::SetSink(std::move(previous));
  std::printf("ironfold: headless run ended after %llu frames (%.2f s of game clock) in scene %d \"%s\"%s\n",
              static_cast<unsigned long long>(frames), runtime.TimeNow().realTime,
              runtime.Scenes().ActiveIndex(), runtime.Scenes().Active().Name().c_str(),
              runtime.QuitRequested() ? ", the game quit" : "");
  return 0;
}

}  // namespace app

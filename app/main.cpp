// ironfold: the game. A window when there is a display, headless on the virtual clock otherwise.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AdCardSystem.h"
#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "app/HeadlessFrontEnd.h"
#include "app/window/DemoScene.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiSystem.h"

namespace {

// A bot script that gave up fails the run, so a script run is a check a shell can test.
constexpr int kScriptFailedExitCode = 1;
int ScriptStatus(const app::GameSetup& setup, int status) {
  return setup.autoplay != nullptr && setup.autoplay->Failed() ? kScriptFailedExitCode : status;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0') ||
         (driver != nullptr && std::string(driver) == "offscreen");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ironfold: %s (see --help)\n", parsed.error.c_str());
    return app::kUsageExitCode;
  }
  const app::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }

  // Before any text is measured: headless layout fits texts with the font the window draws.
  if (!options.uiFont.empty()) engine::UiFont::Configure(engine::UiFont::Settings{options.uiFont});

  bool headless = options.headless || !HasDisplay();
  if (!options.screenshot.empty() && headless) {
    std::fprintf(stderr, "ironfold: --screenshot needs a display (try xvfb-run)\n");
    return app::kUsageExitCode;
  }

  // A screenshot run steps the virtual clock too, so frame N shows the same moment on any machine.
  std::unique_ptr<engine::Clock> clock;
  if (headless || !options.screenshot.empty()) {
    clock = std::make_unique<engine::VirtualClock>();
  } else {
    clock = std::make_unique<engine::RealClock>();
  }
  engine::Runtime runtime(std::move(clock));
  app::GameSetup setup = app::SetUpGame(runtime, options, headless);
  if (!setup.ok) return setup.exitCode;

  if (!headless) {
    app::AdCardSystem* card = setup.adCard;
    app::WindowOptions window;
    window.screenshotPath = options.screenshot;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.gles = options.gles;
    window.aa = options.aa;
    if (options.frames) window.frames = static_cast<long>(*options.frames);
    if (options.seconds) window.seconds = *options.seconds;
    if (options.demo) {
      window.uiSource = app::DemoUiSource();
    } else {
      window.uiSource = [card]() -> const engine::UiDrawList* {
        return card != nullptr ? card->Compose() : &engine::UiSystem::Current().DrawList();
      };
    }
    window.debugLines = [] {
      std::vector<engine::DebugLine> lines;
      if (engine::PhysicsWorld* world = engine::PhysicsWorld::Find()) world->DrawDebug(lines);
      return lines;
    };
    return ScriptStatus(setup, app::RunWindow(runtime, window));
  }
  return ScriptStatus(setup, app::RunHeadless(runtime, options));
}

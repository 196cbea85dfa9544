// ironfold: the game. A window when there is a display, headless on the virtual clock otherwise.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AdCardSystem.h"
#include "app/Autoplay.h"
#include "app/MonkeyPlayer.h"
#include "app/HeadlessFrontEnd.h"
#include "app/RunServices.h"
#include "app/window/DemoScene.h"
#include "app/window/WindowFrontEnd.h"
#include "content/BuildList.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiChangeLog.h"
#include "engine/ui/UiSystem.h"

namespace {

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
    std::fprintf(stderr, "ironfold: %s\n%s", parsed.error.c_str(), app::UsageText());
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }

  bool headless = options.headless || !HasDisplay();
  if (!options.screenshot.empty() && headless) {
    std::fprintf(stderr, "ironfold: --screenshot needs a display (try xvfb-run)\n");
    return 2;
  }

  // A screenshot run steps the virtual clock too, so frame N shows the same moment on any machine.
  std::unique_ptr<engine::Clock> clock;
  if (headless || !options.screenshot.empty()) {
    clock = std::make_unique<engine::VirtualClock>();
  } else {
    clock = std::make_unique<engine::RealClock>();
  }
  engine::Runtime runtime(std::move(clock));
  app::RunServicesResult services = app::InstallRunServices(runtime, options, headless);
  if (!services.ok) return 1;
  content::RegisterBuildList(runtime.Scenes());
  app::RegisterDemoScene(runtime.Scenes());
  // In the window the bots also sit out a shown ad and close it when it ends.
  app::AdCardSystem* card = services.adCard;
  std::function<bool()> adInTheWay;
  if (card != nullptr) adInTheWay = [card] { return card->CloseWhenFinished(); };
  if (options.autoplay == "monkey") {
    // Random presses for --seconds (a minute unless told, as a headless run), seeded by --seed.
    runtime.AddSystem(
        std::make_unique<app::MonkeyPlayer>(options.seed.value_or(1), options.seconds.value_or(60.0), adInTheWay));
  } else if (!options.autoplay.empty()) {
    std::vector<app::AutoplayStep> script = app::AutoplayScript(options.autoplay);
    if (script.empty()) {
      std::string known;
      for (const auto& n : app::AutoplayScriptNames()) known += " " + n;
      std::fprintf(stderr, "ironfold: no autoplay script named \"%s\" (known:%s)\n", options.autoplay.c_str(),
                   known.c_str());
      return 2;
    }
    // The bot clicks like a player: only visible, interactable, uncovered buttons.
    auto clicker = [](const std::string& name) { return engine::UiSystem::Current().ClickByName(name); };
    runtime.AddSystem(std::make_unique<app::Autoplay>(options.autoplay, std::move(script), clicker, adInTheWay));
  }
  runtime.Start(options.demo ? app::kDemoSceneIndex : options.firstScene);

  if (!headless) {
    app::WindowOptions window;
    window.screenshotPath = options.screenshot;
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
    return app::RunWindow(runtime, window);
  }
  // Headless, what the screen would show is printed instead, and sound plays silently (so
  // clips still end when they should).
  engine::UiChangeLog::Install(runtime);
  runtime.AddSystem(std::make_unique<engine::AudioSystem>());
  return app::RunHeadless(runtime, options);
}

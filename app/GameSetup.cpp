#include "app/GameSetup.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AdCardSystem.h"
#include "app/Autoplay.h"
#include "app/MonkeyPlayer.h"
#include "app/RunServices.h"
#include "app/window/DemoScene.h"
#include "content/BuildList.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/activities/SkyDiveManager.h"
#include "game/session/TimelineController.h"
#include "kits/systems/StandardSystems.h"

namespace app {

GameSetup SetUpGame(engine::Runtime& runtime, const AppOptions& options, bool headless) {
  GameSetup setup;
  content::RegisterBuildList(runtime.Scenes());
  // A scene that does not exist is a mistake on the command line: refused before anything runs.
  if (options.scene && !runtime.Scenes().HasScene(*options.scene)) {
    std::fprintf(stderr, "ironfold: --scene %d: no scene has that build index (the build list has %zu)\n",
                 *options.scene, runtime.Scenes().BuildListSize());
    setup.exitCode = kUsageExitCode;
    return setup;
  }
  RunServicesResult services = InstallRunServices(runtime, options, headless);
  if (!services.ok) {
    setup.exitCode = 1;
    return setup;
  }
  RegisterDemoScene(runtime.Scenes());
  // In the window the bots also sit out a shown ad and close it when it ends.
  AdCardSystem* card = services.adCard;
  std::function<bool()> adInTheWay;
  if (card != nullptr) adInTheWay = [card] { return card->CloseWhenFinished(); };
  if (options.autoplay == "monkey") {
    // Random presses for --seconds (a minute unless told, as a headless run), seeded by --seed.
    runtime.AddSystem(
        std::make_unique<MonkeyPlayer>(options.seed.value_or(1), options.seconds.value_or(60.0), adInTheWay));
  } else if (!options.autoplay.empty()) {
    // The bot clicks like a player: only visible, interactable, uncovered buttons.
    auto clicker = [](const std::string& name) { return engine::UiSystem::Current().ClickByName(name); };
    setup.autoplay = &runtime.AddSystem(
        std::make_unique<Autoplay>(options.autoplay, AutoplayScript(options.autoplay), clicker, adInTheWay));
  }
  game::TimelineController::skipCutscenes = options.skipCutscenes;
  // Every level opens in the sky; developer runs that skip the intro start on the ground.
  game::SkyDiveManager::skyDive = !options.skipCutscenes;
  // The engine's systems, all of them, in their written order (the ones above run first).
  kits::RegisterStandardSystems(runtime, {.uiChangeLog = headless});
  runtime.Start(options.demo ? kDemoSceneIndex : options.FirstScene());
  setup.ok = true;
  setup.adCard = card;
  return setup;
}

}  // namespace app

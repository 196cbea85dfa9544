#include "app/RunServices.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AdCardSystem.h"
#include "app/DeviceServicePort.h"
#include "app/SdkClockSystem.h"
#include "content/StoreSettings.h"
#include "content/models/ArtistModels.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/scene/Runtime.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/PersistentStore.h"
#include "sdk/AdsSdk.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AppPlatformSdk.h"
#include "sdk/CardAdPresenter.h"
#include "sdk/HeadlessAdPresenter.h"
#include "sdk/JsonlFileSink.h"
#include "sdk/SdkSettings.h"

namespace app {
namespace {

// The settings file ships in settings/ beside the binary.
std::filesystem::path SettingsPath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "settings/sdk-settings.json";
  return exe.parent_path() / "settings" / "sdk-settings.json";
}

}  // namespace

RunServicesResult InstallRunServices(engine::Runtime& runtime, const AppOptions& options, bool headless) {
  RunServicesResult result;
  engine::Services& services = runtime.GetServices();

  engine::DeviceSettings deviceSettings;
  deviceSettings.dataFolder = options.dataDir;
  deviceSettings.reachability =
      options.offline ? engine::NetworkReachability::NotReachable : engine::NetworkReachability::Reachable;
  // The only pages the game opens are its store pages.
  deviceSettings.urlHosts = {content::StoreSettings::kHost};
  auto device = std::make_shared<engine::Device>(deviceSettings);
  if (headless) {
    // Tests, bots and benchmarks must not start a browser: the page is only named.
    device->SetUrlLauncher([](const std::string& url) {
      engine::Log::Info("[device] would open " + url);
      return true;
    });
  }
  services.Set(device);
  services.Set<game::DevicePort>(std::make_shared<DeviceServicePort>(*device));

  // Artists' models stand in for the built-in ones from the data folder's models/ subfolder.
  content::ArtistModels::UseFolder(device->DataFilePath("models").value_or(""));

  std::optional<std::string> storePath = device->DataFilePath(engine::PersistentStore::kFileName);
  if (!storePath) {
    std::fprintf(stderr, "ironfold: cannot place the progress store in the data folder\n");
    return result;
  }
  // One copy of the game per data folder: a second one plays on without saving, so the two
  // cannot overwrite each other's balances. The lock is held for the whole run.
  auto folderLock = std::make_shared<engine::DataFolderLock>(
      engine::DataFolderLock::Acquire(*device->DataFilePath(engine::DataFolderLock::kFileName)));
  services.Set(folderLock);
  std::shared_ptr<engine::PersistentStore> store =
      folderLock->InUseElsewhere()
          ? engine::PersistentStore::OpenFileReadOnly(*storePath, "another copy of the game is using this data folder")
          : engine::PersistentStore::OpenFile(*storePath);
  services.Set(store);

  if (options.seed) engine::Random::Seed(*options.seed);

  std::string error;
  std::optional<sdk::SdkSettings> settings = sdk::SdkSettings::LoadFile(SettingsPath(), &error);
  if (!settings) {
    // Without the file the game runs as if no ad ever filled: offers skip their videos.
    engine::Log::Warning("no SDK settings (" + error + "): ads and analytics are off");
    if (!options.sdkFlags.empty()) {
      std::fprintf(stderr, "ironfold: %s needs the SDK settings file\n", options.sdkFlags.front().c_str());
      return result;
    }
    result.ok = true;
    return result;
  }
  for (const std::string& flag : settings->ApplyFlags(options.sdkFlags)) {
    std::fprintf(stderr, "ironfold: bad value in \"%s\"\n", flag.c_str());
    return result;
  }
  services.Set(std::make_shared<sdk::SdkSettings>(*settings));

  std::shared_ptr<sdk::AdPresenter> presenter;
  std::shared_ptr<sdk::CardAdPresenter> card;
  if (headless) {
    presenter = std::make_shared<sdk::HeadlessAdPresenter>();
  } else {
    card = std::make_shared<sdk::CardAdPresenter>();
    presenter = card;
  }
  // Runs on the virtual clock (headless, screenshots) must repeat: the stand-ins' delays then
  // count game seconds too, unless a thread check wants them free-running.
  const bool virtualClock = headless || !options.screenshot.empty();
  const sdk::SdkTiming timing =
      virtualClock && !options.sdkWallClock ? sdk::SdkTiming::GameClock : sdk::SdkTiming::WallClock;
  auto ads = std::make_shared<sdk::AdsSdk>(settings->ads, presenter, timing);
  services.Set(ads);
  // A plain file name only: the settings file is data, not a path to write anywhere.
  std::optional<std::string> analyticsPath = device->DataFilePath(settings->analytics.fileName);
  if (!analyticsPath) {
    std::fprintf(stderr, "ironfold: the analytics file name in the SDK settings is not a plain file name\n");
    return result;
  }
  auto sink = std::make_shared<sdk::JsonlFileSink>(*analyticsPath, settings->analytics.maxFileBytes);
  services.Set(std::make_shared<sdk::AnalyticsSdk>(settings->analytics, sink));
  auto platform = std::make_shared<sdk::AppPlatformSdk>(settings->appPlatform, timing);
  services.Set(platform);
  if (timing == sdk::SdkTiming::GameClock) runtime.AddSystem(std::make_unique<SdkClockSystem>(ads, platform));
  if (card) result.adCard = &runtime.AddSystem(std::make_unique<AdCardSystem>(card, ads));
  result.ok = true;
  return result;
}

}  // namespace app

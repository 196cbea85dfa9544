#include "app/RunServices.h"

#include <cstdio>
#include <memory>

#include "content/StoreSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/scene/Runtime.h"
#include "engine/store/PersistentStore.h"

namespace app {

bool InstallRunServices(engine::Runtime& runtime, const AppOptions& options) {
  engine::DeviceSettings settings;
  settings.dataFolder = options.dataDir;
  settings.reachability =
      options.offline ? engine::NetworkReachability::NotReachable : engine::NetworkReachability::Reachable;
  // The only pages the game opens are its store pages.
  settings.urlHosts = {content::StoreSettings::kHost};
  auto device = std::make_shared<engine::Device>(settings);
  runtime.GetServices().Set(device);

  std::optional<std::string> storePath = device->DataFilePath(engine::PersistentStore::kFileName);
  if (!storePath) {
    std::fprintf(stderr, "ironfold: cannot place the progress store in \"%s\"\n", device->DataFolder().c_str());
    return false;
  }
  std::shared_ptr<engine::PersistentStore> store = engine::PersistentStore::OpenFile(*storePath);
  runtime.GetServices().Set(store);

  if (options.seed) engine::Random::Seed(*options.seed);
  return true;
}

}  // namespace app

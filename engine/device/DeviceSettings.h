#pragma once
#include <string>
#include <vector>

#include "engine/device/NetworkReachability.h"

namespace engine {

/// How the app sets up the Device (from the command line and the settings file).
struct DeviceSettings {
  /// Where the store, the loadout and the analytics file live. Empty: $XDG_DATA_HOME/ironfold,
  /// or ~/.local/share/ironfold.
  std::string dataFolder;
  /// `--offline` sets NotReachable.
  NetworkReachability reachability = NetworkReachability::Reachable;
  /// Hosts OpenUrl may open, compared exactly (case-insensitive): list every host in use.
  std::vector<std::string> urlHosts;
  /// The desktop's URL opener, found on PATH unless it names a path.
  std::string urlOpener = "xdg-open";
};

}  // namespace engine

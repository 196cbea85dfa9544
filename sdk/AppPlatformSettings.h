#pragma once
#include <string>

namespace sdk {

// The app-platform stand-in: its ids and the dependency answer it gives.
struct AppPlatformSettings {
  std::string appId;
  std::string apiKey;
  std::string dependencyStatus = "available";  ///< or "missing", "outdated", "disabled", "error"
  double answerDelaySeconds = 0.05;
};

}  // namespace sdk

#pragma once
#include <string>

namespace sdk {

// The analytics stand-in's keys and output. Keys are never written to a log.
struct AnalyticsSettings {
  std::string gameKey;
  std::string secretKey;
  std::string fileName = "analytics.jsonl";  ///< appended in the data folder
  /// Past this size the file is moved to "<name>.1" (replacing the one before) and a new one begins.
  long long maxFileBytes = 4 * 1024 * 1024;
  bool echoToLog = false;
};

}  // namespace sdk

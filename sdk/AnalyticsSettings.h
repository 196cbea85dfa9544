#pragma once
#include <string>

namespace sdk {

// The analytics stand-in's keys and output. Keys are never written to a log.
struct AnalyticsSettings {
  std::string gameKey;
  std::string secretKey;
  std::string fileName = "analytics.jsonl";  ///< appended in the data folder
  bool echoToLog = false;
};

}  // namespace sdk

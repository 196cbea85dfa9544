#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// One event as the analytics stand-in writes it.
struct AnalyticsRecord {
  enum class Type { Initialize, Progression, Design, AdRevenue };
  Type type = Type::Design;
  std::string timestamp;  ///< UTC, ISO 8601 with milliseconds
  std::string status;     ///< progression: "Start", "Complete" or "Fail"
  std::string event;      ///< progression text or design event name
  std::string adFormat;   ///< ad revenue: "interstitial", "rewarded", ..., "banner"
  std::int64_t valueMicros = 0;
  std::string currencyCode;

  // One compact JSON object, no trailing newline.
  std::string ToJsonLine() const;
};

const char* ToString(AnalyticsRecord::Type type);

}  // namespace sdk

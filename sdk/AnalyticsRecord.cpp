/*
 * Turns one analytics record into a single line of JSON, writing only the fields that belong to
 * its type.
 */
#include "sdk/AnalyticsRecord.h"

#include <nlohmann/json.hpp>

namespace sdk {

const char* ToString(AnalyticsRecord::Type type) {
  switch (type) {
    case AnalyticsRecord::Type::Initialize: return "initialize";
    case AnalyticsRecord::Type::Progression: return "progression";
    case AnalyticsRecord::Type::Design: return "design";
    case AnalyticsRecord::Type::AdRevenue: return "ad_revenue";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::string AnalyticsRecord::ToJsonLine() const {
  // The ordered variant keeps insertion order, so each line starts with ts and type; the plain
  // json type would sort the keys by name.
  nlohmann::ordered_json line;
  line["ts"] = timestamp;
  line["type"] = ToString(type);
  switch (type) {
    case Type::Initialize: break;
    case Type::Progression:
      line["status"] = status;
      line["event"] = event;
      break;
    case Type::Design: line["event"] = event; break;
    case Type::AdRevenue:
      line["format"] = adFormat;
      line["valueMicros"] = valueMicros;
      line["currency"] = currencyCode;
      break;
  }
  // Event texts come from the game; replace bad UTF-8 rather than throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk

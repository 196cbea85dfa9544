#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AdsBehaviour.h"
#include "sdk/AnalyticsSettings.h"
#include "sdk/AppPlatformSettings.h"

namespace sdk {

// The settings file shipped with the game: ad-unit ids, app id and SDK keys (kept out of the
// code and out of every log line), plus the stand-ins' behaviour. Error texts name keys only,
// never values.
struct SdkSettings {
  std::string adsAppId;
  std::map<std::string, std::string> adUnits;  ///< ad-unit id by the game's field name
  bool tagForUnderAgeOfConsent = false;        ///< sent with every consent request
  AdsBehaviour ads;
  AnalyticsSettings analytics;
  AppPlatformSettings appPlatform;

  // The id stored under a field name; empty when the file has none.
  std::string AdUnit(std::string_view field) const;

  static std::optional<SdkSettings> FromJson(std::string_view text, std::string* error = nullptr);
  static std::optional<SdkSettings> LoadFile(const std::filesystem::path& path, std::string* error = nullptr);

  // Command-line overrides of the behaviour, e.g. "--ads-viewer=closes-early". Returns false
  // (and leaves the settings alone) for a flag that is not ours or has a bad value.
  bool ApplyFlag(std::string_view flag);
  // Applies every flag it knows and returns the ones it does not.
  std::vector<std::string> ApplyFlags(const std::vector<std::string>& flags);
};

}  // namespace sdk

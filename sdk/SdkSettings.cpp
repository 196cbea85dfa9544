#include "sdk/SdkSettings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "sdk/DependencyStatus.h"

namespace sdk {
namespace {

using nlohmann::json;

// Reads an optional member of the expected type; a wrong type is an error naming the key.
class Reader {
 public:
  explicit Reader(std::string* error) : error_(error) {}
  bool ok() const { return ok_; }

  void String(const json& object, const char* key, std::string& out) {
    if (!Has(object, key)) return;
    if (!object[key].is_string()) return Bad(key, "a string");
    out = object[key].get<std::string>();
  }
  void Bool(const json& object, const char* key, bool& out) {
    if (!Has(object, key)) return;
    if (!object[key].is_boolean()) return Bad(key, "true or false");
    out = object[key].get<bool>();
  }
  void Number(const json& object, const char* key, double& out, double min, double max) {
    if (!Has(object, key)) return;
    if (!object[key].is_number()) return Bad(key, "a number");
    double v = object[key].get<double>();
    if (!(v >= min && v <= max)) return Bad(key, "a number in range");
    out = v;
  }
  template <typename Int>
  void Integer(const json& object, const char* key, Int& out) {
    if (!Has(object, key)) return;
    if (!object[key].is_number_integer()) return Bad(key, "an integer");
    out = object[key].get<Int>();
  }
  const json* Object(const json& object, const char* key) {
    if (!Has(object, key)) return nullptr;
    if (!object[key].is_object()) {
      Bad(key, "an object");
      return nullptr;
    }
    return &object[key];
  }
  void Bad(const std::string& key, const char* expected) {
    if (ok_ && error_ != nullptr) *error_ = "setting \"" + key + "\" must be " + expected;
    ok_ = false;
  }

 private:
  static bool Has(const json& object, const char* key) { return object.contains(key); }
  std::string* error_;
  bool ok_ = true;
};

bool ParseViewer(std::string_view text, ViewerBehaviour& out) {
  if (text == "watches_to_end" || text == "watches-to-end") {
    out = ViewerBehaviour::WatchesToEnd;
    return true;
  }
  if (text == "closes_early" || text == "closes-early") {
    out = ViewerBehaviour::ClosesEarly;
    return true;
  }
  return false;
}

bool ParseDouble(std::string_view text, double min, double max, double& out) {
  double v = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !(v >= min && v <= max)) return false;
  out = v;
  return true;
}

void ReadAds(Reader& r, const json& ads, SdkSettings& s) {
  r.String(ads, "appId", s.adsAppId);
  if (const json* units = r.Object(ads, "units")) {
    for (const auto& [field, id] : units->items()) {
      if (!id.is_string()) return r.Bad("units." + field, "a string");
      s.adUnits[field] = id.get<std::string>();
    }
  }
  if (const json* consent = r.Object(ads, "consent")) {
    r.Bool(*consent, "tagForUnderAgeOfConsent", s.tagForUnderAgeOfConsent);
    r.Bool(*consent, "required", s.ads.consentRequired);
    r.String(*consent, "infoUpdateError", s.ads.consentInfoError);
    r.String(*consent, "formError", s.ads.consentFormError);
  }
  AdsBehaviour& b = s.ads;
  r.Number(ads, "callbackDelaySeconds", b.callbackDelaySeconds, 0.0, 60.0);
  r.Number(ads, "loadDelaySeconds", b.loadDelaySeconds, 0.0, 600.0);
  r.Number(ads, "fillRate", b.fillRate, 0.0, 1.0);
  r.Number(ads, "adSeconds", b.adSeconds, 0.0, 600.0);
  r.Integer(ads, "paidValueMicros", b.paidValueMicros);
  r.String(ads, "currencyCode", b.currencyCode);
  r.Integer(ads, "seed", b.seed);
  if (ads.contains("viewer")) {
    if (!ads["viewer"].is_string() || !ParseViewer(ads["viewer"].get<std::string>(), b.viewer)) {
      return r.Bad("viewer", "\"watches_to_end\" or \"closes_early\"");
    }
  }
  if (const json* fill = r.Object(ads, "fillRateByUnit")) {
    for (const auto& [id, rate] : fill->items()) {
      if (!rate.is_number() || !(rate.get<double>() >= 0.0 && rate.get<double>() <= 1.0)) {
        return r.Bad("fillRateByUnit", "numbers from 0 to 1");
      }
      b.fillRateByUnit[id] = rate.get<double>();
    }
  }
  if (const json* failures = r.Object(ads, "loadFailuresByUnit")) {
    for (const auto& [id, count] : failures->items()) {
      if (!count.is_number_integer() || count.get<long long>() < -1) {
        return r.Bad("loadFailuresByUnit", "counts (-1 for always)");
      }
      b.loadFailuresByUnit[id] = static_cast<int>(std::min<long long>(count.get<long long>(), 1'000'000));
    }
  }
  if (ads.contains("failToOpenUnits")) {
    const json& list = ads["failToOpenUnits"];
    if (!list.is_array()) return r.Bad("failToOpenUnits", "a list of strings");
    for (const json& id : list) {
      if (!id.is_string()) return r.Bad("failToOpenUnits", "a list of strings");
      b.failToOpenUnits.insert(id.get<std::string>());
    }
  }
}

}  // namespace

std::string SdkSettings::AdUnit(std::string_view field) const {
  auto it = adUnits.find(std::string(field));
  return it == adUnits.end() ? std::string() : it->second;
}

std::optional<SdkSettings> SdkSettings::FromJson(std::string_view text, std::string* error) {
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_discarded() || !root.is_object()) {
    if (error != nullptr) *error = "settings are not a JSON object";
    return std::nullopt;
  }
  SdkSettings s;
  Reader r(error);
  if (const json* ads = r.Object(root, "ads")) ReadAds(r, *ads, s);
  if (const json* analytics = r.Object(root, "analytics")) {
    r.String(*analytics, "gameKey", s.analytics.gameKey);
    r.String(*analytics, "secretKey", s.analytics.secretKey);
    r.String(*analytics, "fileName", s.analytics.fileName);
    r.Bool(*analytics, "echoToLog", s.analytics.echoToLog);
    // The file lives in the data folder: a bare name, never a path.
    const std::string& name = s.analytics.fileName;
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
      r.Bad("analytics.fileName", "a plain file name");
    }
  }
  if (const json* platform = r.Object(root, "appPlatform")) {
    r.String(*platform, "appId", s.appPlatform.appId);
    r.String(*platform, "apiKey", s.appPlatform.apiKey);
    r.String(*platform, "dependencyStatus", s.appPlatform.dependencyStatus);
    r.Number(*platform, "answerDelaySeconds", s.appPlatform.answerDelaySeconds, 0.0, 60.0);
  }
  if (!r.ok()) return std::nullopt;
  return s;
}

std::optional<SdkSettings> SdkSettings::LoadFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = "cannot read the SDK settings file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromJson(text.str(), error);
}

bool SdkSettings::ApplyFlag(std::string_view flag) {
  auto value = [&](std::string_view name, std::string_view& out) {
    if (flag.size() <= name.size() + 1 || flag.substr(0, name.size()) != name || flag[name.size()] != '=') return false;
    out = flag.substr(name.size() + 1);
    return true;
  };
  std::string_view v;
  if (flag == "--ads-consent-required") return ads.consentRequired = true;
  if (flag == "--analytics-echo") return analytics.echoToLog = true;
  if (value("--ads-viewer", v)) return ParseViewer(v, ads.viewer);
  if (value("--ads-fill", v)) return ParseDouble(v, 0.0, 1.0, ads.fillRate);
  if (value("--ads-load-delay", v)) return ParseDouble(v, 0.0, 600.0, ads.loadDelaySeconds);
  if (value("--ads-callback-delay", v)) return ParseDouble(v, 0.0, 60.0, ads.callbackDelaySeconds);
  if (value("--ads-seconds", v)) return ParseDouble(v, 0.0, 600.0, ads.adSeconds);
  if (value("--ads-consent-error", v)) {
    ads.consentInfoError = std::string(v);
    return true;
  }
  if (value("--ads-consent-form-error", v)) {
    ads.consentFormError = std::string(v);
    return true;
  }
  if (value("--app-platform-status", v)) {
    if (!ParseDependencyStatus(v)) return false;
    appPlatform.dependencyStatus = std::string(v);
    return true;
  }
  return false;
}

std::vector<std::string> SdkSettings::ApplyFlags(const std::vector<std::string>& flags) {
  std::vector<std::string> unknown;
  for (const std::string& f : flags) {
    if (!ApplyFlag(f)) unknown.push_back(f);
  }
  return unknown;
}

}  // namespace sdk

/*
 * Turns JSON settings text, and then command-line flags, into one SdkSettings value. FromJson
 * parses the text and passes each section through a Reader, which writes a field only when its key
 * is present with a fitting value and remembers the first mistake. One recorded mistake makes the
 * whole result empty, while absent keys keep their defaults. Flags work on an existing value and
 * overwrite the field they name, using the same viewer parser and the same number ranges as the
 * file.
 */
#include "sdk/SdkSettings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/store/PersistentStore.h"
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
  // A whole number in [min, max]; anything else (a fraction, a number past the type's range)
  // is an error rather than a wrapped value.
  template <typename Int>
  void Integer(const json& object, const char* key, Int& out, long long min, long long max) {
    // The caller's limits must fit Int, as the value is checked against them and not against the
    // type. max must not be negative, because the unsigned comparison casts it.
    if (!Has(object, key)) return;
    const json& v = object[key];
    if (!v.is_number_integer()) return Bad(key, "an integer");
    // Positive numbers parse as unsigned: compared as such, so one past the signed range
    // cannot wrap round into it.
    const bool inRange = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
                                                      static_cast<long long>(v.get<unsigned long long>()) >= min
                                                : v.get<long long>() >= min && v.get<long long>() <= max;
    if (!inRange) {
      return Bad(key, "an integer in range");
    }
    out = static_cast<Int>(v.get<long long>());
  }
  // Null means either that the key is absent, which is allowed, or that it holds something else,
  // which is recorded through Bad; ok() tells the two apart. The pointer refers into the parsed
  // document, so it must not outlive it.
  const json* Object(const json& object, const char* key) {
    if (!Has(object, key)) return nullptr;
    if (!object[key].is_object()) {
      Bad(key, "an object");
      return nullptr;
    }
    return &object[key];
  }
  // Only the first call fills the error text, so it names the earliest mistake even though reading
  // goes on. Nothing sets ok_ back to true afterwards.
  void Bad(const std::string& key, const char* expected) {
    if (ok_ && error_ != nullptr) *error_ = "setting \"" + key + "\" must be " + expected;
    ok_ = false;
  }

 private:
  static bool Has(const json& object, const char* key) { return object.contains(key); }
  std::string* error_;
  bool ok_ = true;
};

// The analytics file sits in the data folder beside the progress store: a plain name of
// printable characters, and never the store's file or one SQLite keeps beside it.
bool PlainAnalyticsFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  // Reading bytes as unsigned keeps those above 0x7f, as in UTF-8 names, from turning negative and
  // being taken for control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  }
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test: a name formed by adding a suffix to the store's file name is refused too.
  return name.rfind(engine::PersistentStore::kFileName, 0) != 0;
}

// Accepts underscores and hyphens alike, so the settings file and the command line can share it;
// out is left alone when nothing matches.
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

// The whole text must be one number: for "12s" parsing stops at the s, short of the end, and the
// text is refused. "inf" and "nan" do parse but fail the range test, which is negated because NaN
// makes both comparisons false. out changes only on success.
bool ParseDouble(std::string_view text, double min, double max, double& out) {
  double v = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !(v >= min && v <= max)) return false;
  out = v;
  return true;
}

// A mistake in one of the maps or lists returns at once and leaves s half filled; FromJson then
// discards s because the reader is no longer ok.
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
  // Up to 1000 in the currency per impression: far above any real price, far below overflow.
  r.Integer(ads, "paidValueMicros", b.paidValueMicros, 0, 1'000'000'000);
  r.String(ads, "currencyCode", b.currencyCode);
  r.Integer(ads, "seed", b.seed, 0, 4'294'967'295);
  if (ads.contains("viewer")) {
    if (!ads["viewer"].is_string() || !ParseViewer(ads["viewer"].get<std::string>(), b.viewer)) {
      return r.Bad("viewer", "\"watches_to_end\" or \"closes_early\"");
    }
  }
  if (const json* fill = r.Object(ads, "fillRateByUnit")) {
    for (const auto& [id, rate] : fill->items()) {
      // The type is tested first because get<double>() throws on a string.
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
      // Large counts are cut before narrowing to int: 5,000,000 becomes 1,000,000, while -1 passes
      // through unchanged.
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
  // With exceptions off, malformed text yields a discarded value instead of a throw, and the next
  // check turns that into an error. Comments in the text are skipped.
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
    r.Integer(*analytics, "maxFileBytes", s.analytics.maxFileBytes, 4096, 1LL << 30);
    // Runs even when fileName is absent from the section, so the default name must pass as well.
    if (!PlainAnalyticsFileName(s.analytics.fileName)) r.Bad("analytics.fileName", "a plain file name, not the store's");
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
  // Splits name=value. The name must be followed directly by = and at least one character:
  // "--ads-fill=0.5" gives "0.5", while "--ads-fill=" has 11 characters, not more than 10 + 1, and
  // is refused.
  auto value = [&](std::string_view name, std::string_view& out) {
    if (flag.size() <= name.size() + 1 || flag.substr(0, name.size()) != name || flag[name.size()] != '=') return false;
    out = flag.substr(name.size() + 1);
    return true;
  };
  std::string_view v;
  // The assignment is also the result, so this sets the field and returns true.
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
    // A known flag with a bad value is returned as well, because ApplyFlag answers false for both.
    // Flags run in order, so a repeated one ends with its last good value.
    if (!ApplyFlag(f)) unknown.push_back(f);
  }
  return unknown;
}

}  // namespace sdk

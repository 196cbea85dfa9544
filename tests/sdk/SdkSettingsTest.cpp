/*
 * Checks how SDK settings are built from their three sources: the JSON file in the content folder,
 * JSON text and command-line flags. Loading gives either a full settings object or an empty result
 * with an error text, so the tests look at both the values and the wording of the error. Flags are
 * applied on top of an existing object, and the ones not accepted are handed back to the caller.
 */
#include "sdk/SdkSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::filesystem::path ShippedSettings() {
  // Found from this source file's location, not from the folder of the test binary.
  return std::filesystem::path(__FILE__).parent_path() / "../../content/settings/sdk-settings.json";
}

TEST(SdkSettings, ShippedFileHasEveryAdUnitAndSafeDefaults) {
  std::string error;
  auto settings = sdk::SdkSettings::LoadFile(ShippedSettings(), &error);
  ASSERT_TRUE(settings) << error;
  for (const char* field : {"bannerId", "bannerHfId", "bannerMfId", "rectBannerLfId", "rectBannerHfId",
                            "rectBannerMfId", "interstitialCustomId", "interstitialIdHf", "interstitialIdMf",
                            "interstitialIdLf", "rewardedHfId", "rewardedMfId", "rewardedLfId",
                            "interstitialRewardHfId", "interstitialRewardMfId", "interstitialRewardLfId"}) {
    // A unit that is present but blank fails here too, and the field name in the message tells
    // which one.
    EXPECT_FALSE(settings->AdUnit(field).empty()) << field;
  }
  EXPECT_FALSE(settings->tagForUnderAgeOfConsent);
  EXPECT_EQ(settings->analytics.fileName, "analytics.jsonl");
  EXPECT_EQ(settings->appPlatform.dependencyStatus, "available");
}

TEST(SdkSettings, ReadsBehaviourAndInjectedFailures) {
  // Unit ids are the keys of the per-unit maps, so "r-hf" links the unit above to its fill rate,
  // failures and open failure. A failure count may be negative, and a delay of 0 is kept as a real
  // value. The viewer is spelt with an underscore here and with a hyphen in the flag.
  auto s = sdk::SdkSettings::FromJson(R"({
    "ads": {"units": {"rewardedHfId": "r-hf"}, "consent": {"tagForUnderAgeOfConsent": true, "required": true},
            "fillRate": 0.25, "fillRateByUnit": {"r-hf": 0.5}, "loadFailuresByUnit": {"r-hf": 2, "b": -1},
            "failToOpenUnits": ["r-hf"], "viewer": "closes_early", "loadDelaySeconds": 0}
  })");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->AdUnit("rewardedHfId"), "r-hf");
  EXPECT_TRUE(s->tagForUnderAgeOfConsent);
  EXPECT_TRUE(s->ads.consentRequired);
  EXPECT_DOUBLE_EQ(s->ads.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(s->ads.fillRateByUnit.at("r-hf"), 0.5);
  EXPECT_EQ(s->ads.loadFailuresByUnit.at("r-hf"), 2);
  EXPECT_EQ(s->ads.loadFailuresByUnit.at("b"), -1);
  EXPECT_EQ(s->ads.failToOpenUnits.count("r-hf"), 1u);
  EXPECT_EQ(s->ads.viewer, sdk::ViewerBehaviour::ClosesEarly);
  EXPECT_DOUBLE_EQ(s->ads.loadDelaySeconds, 0.0);
  // Values on the upper edge are accepted: the table in the next test refuses 1000000001 and
  // 4294967296, each one more than the number used here.
  auto bounds = sdk::SdkSettings::FromJson(
      R"({"ads": {"paidValueMicros": 1000000000, "seed": 4294967295}, "analytics": {"fileName": "events.jsonl",
          "maxFileBytes": 65536}})");
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->ads.paidValueMicros, 1000000000);
  EXPECT_EQ(bounds->ads.seed, 4294967295u);
  EXPECT_EQ(bounds->analytics.fileName, "events.jsonl");
  EXPECT_EQ(bounds->analytics.maxFileBytes, 65536);
}

TEST(SdkSettings, RejectsBadValuesNamingTheKeyButNeverTheValue) {
  struct Case {
    const char* json;
    const char* key;
  };
  // Each key is matched as part of the error text, so a row may give it with or without its
  // section. The large numbers sit where a careless conversion would hide the mistake:
  // 9223372036854775808 is one past the signed 64-bit maximum, 18446744073709551615 would turn
  // into -1, and a seed of 4294967296 would become 0 in 32 bits.
  const Case cases[] = {
      {R"({"ads": {"units": {"bannerId": 42}}})", "units.bannerId"},
      {R"({"ads": {"fillRate": 1.5}})", "fillRate"},
      {R"({"ads": {"viewer": "secret-viewer-text"}})", "viewer"},
      {R"({"analytics": {"fileName": "../secret-escape.jsonl"}})", "analytics.fileName"},
      {R"({"analytics": {"gameKey": ["secret-key-value"]}})", "gameKey"},
      // The analytics file is never one of the store's, nor a name with a line break.
      {R"({"analytics": {"fileName": "progress.db"}})", "analytics.fileName"},
      {R"({"analytics": {"fileName": "progress.db-wal"}})", "analytics.fileName"},
      {R"({"analytics": {"fileName": "progress.db-shm"}})", "analytics.fileName"},
      {R"({"analytics": {"fileName": "events\njsonl"}})", "analytics.fileName"},
      {R"({"analytics": {"fileName": ""}})", "analytics.fileName"},
      {R"({"analytics": {"maxFileBytes": 10}})", "maxFileBytes"},
      // Numbers past their range are refused, not wrapped.
      {R"({"ads": {"paidValueMicros": 9223372036854775808}})", "paidValueMicros"},
      {R"({"ads": {"paidValueMicros": 18446744073709551615}})", "paidValueMicros"},
      {R"({"ads": {"paidValueMicros": -1}})", "paidValueMicros"},
      {R"({"ads": {"paidValueMicros": 1000000001}})", "paidValueMicros"},
      {R"({"ads": {"seed": 4294967296}})", "seed"},
      {R"({"ads": {"seed": -1}})", "seed"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message from an earlier row cannot satisfy the search for this
    // key.
    std::string error;
    EXPECT_FALSE(sdk::SdkSettings::FromJson(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    // The rows with a telling value have "secret" in it; finding that word would mean the message
    // repeats the input.
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
  }
  std::string error;
  // Text that does not parse and a file that does not exist both come back as an empty result, not
  // as an exception.
  EXPECT_FALSE(sdk::SdkSettings::FromJson("not json", &error));
  EXPECT_FALSE(sdk::SdkSettings::LoadFile("/nonexistent/sdk-settings.json", &error));
}

TEST(SdkSettings, FlagsOverrideTheBehaviour) {
  sdk::SdkSettings s;
  // The fill flag comes twice: 0.5 is applied, while 2 is out of range, so it is returned as
  // unknown and leaves the 0.5 in place. The returned flags keep their order.
  auto unknown = s.ApplyFlags({"--ads-viewer=closes-early", "--ads-fill=0.5", "--ads-load-delay=2",
                               "--ads-consent-required", "--ads-consent-error=denied", "--app-platform-status=missing",
                               "--ads-fill=2", "--fullscreen"});
  EXPECT_EQ(unknown, (std::vector<std::string>{"--ads-fill=2", "--fullscreen"}));
  EXPECT_EQ(s.ads.viewer, sdk::ViewerBehaviour::ClosesEarly);
  EXPECT_DOUBLE_EQ(s.ads.fillRate, 0.5);
  EXPECT_DOUBLE_EQ(s.ads.loadDelaySeconds, 2.0);
  EXPECT_TRUE(s.ads.consentRequired);
  EXPECT_EQ(s.ads.consentInfoError, "denied");
  EXPECT_EQ(s.appPlatform.dependencyStatus, "missing");
}

}  // namespace

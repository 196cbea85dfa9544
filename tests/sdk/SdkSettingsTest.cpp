#include "sdk/SdkSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::filesystem::path ShippedSettings() {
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
    EXPECT_FALSE(settings->AdUnit(field).empty()) << field;
  }
  EXPECT_FALSE(settings->tagForUnderAgeOfConsent);
  EXPECT_EQ(settings->analytics.fileName, "analytics.jsonl");
  EXPECT_EQ(settings->appPlatform.dependencyStatus, "available");
}

TEST(SdkSettings, ReadsBehaviourAndInjectedFailures) {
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
}

TEST(SdkSettings, RejectsBadValuesNamingTheKeyButNeverTheValue) {
  struct Case {
    const char* json;
    const char* key;
  };
  const Case cases[] = {
      {R"({"ads": {"units": {"bannerId": 42}}})", "units.bannerId"},
      {R"({"ads": {"fillRate": 1.5}})", "fillRate"},
      {R"({"ads": {"viewer": "secret-viewer-text"}})", "viewer"},
      {R"({"analytics": {"fileName": "../secret-escape.jsonl"}})", "analytics.fileName"},
      {R"({"analytics": {"gameKey": ["secret-key-value"]}})", "gameKey"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(sdk::SdkSettings::FromJson(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(sdk::SdkSettings::FromJson("not json", &error));
  EXPECT_FALSE(sdk::SdkSettings::LoadFile("/nonexistent/sdk-settings.json", &error));
}

TEST(SdkSettings, FlagsOverrideTheBehaviour) {
  sdk::SdkSettings s;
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

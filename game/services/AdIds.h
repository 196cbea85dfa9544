#pragma once
#include <string>

namespace sdk {
struct SdkSettings;
}

namespace game {

// The ad-unit ids, one per slot and banner tier. The values come from the shipped settings
// file, never from code, and are never logged.
struct AdIds {
  std::string _appId;  // not read by the game
  std::string bannerId, bannerHfId, bannerMfId;
  std::string rectBannerLfId, rectBannerHfId, rectBannerMfId;
  std::string interstitialCustomId;
  std::string interstitialIdHf, interstitialIdMf, interstitialIdLf;
  std::string rewardedHfId, rewardedMfId, rewardedLfId;
  std::string interstitialRewardHfId, interstitialRewardMfId, interstitialRewardLfId;

  // Fields are looked up in the settings under their own names.
  static AdIds FromSettings(const sdk::SdkSettings& settings);
};

}  // namespace game

/*
 * Copies the ad-unit ids out of the settings into one struct by walking a table that pairs each
 * settings name with the member it fills. The app id is a plain settings field and is copied
 * directly, outside the table.
 */
#include "game/services/AdIds.h"

#include "sdk/SdkSettings.h"

namespace game {

AdIds AdIds::FromSettings(const sdk::SdkSettings& settings) {
  AdIds ids;
  ids._appId = settings.adsAppId;
  struct Field {
    const char* name;
    std::string AdIds::*member;
  };
  // A new id needs a row here as well as a member; without the row its string stays empty.
  static constexpr Field kFields[] = {
      {"bannerId", &AdIds::bannerId},
      {"bannerHfId", &AdIds::bannerHfId},
      {"bannerMfId", &AdIds::bannerMfId},
      {"rectBannerLfId", &AdIds::rectBannerLfId},
      {"rectBannerHfId", &AdIds::rectBannerHfId},
      {"rectBannerMfId", &AdIds::rectBannerMfId},
      {"interstitialCustomId", &AdIds::interstitialCustomId},
      {"interstitialIdHf", &AdIds::interstitialIdHf},
      {"interstitialIdMf", &AdIds::interstitialIdMf},
      {"interstitialIdLf", &AdIds::interstitialIdLf},
      {"rewardedHfId", &AdIds::rewardedHfId},
      {"rewardedMfId", &AdIds::rewardedMfId},
      {"rewardedLfId", &AdIds::rewardedLfId},
      {"interstitialRewardHfId", &AdIds::interstitialRewardHfId},
      {"interstitialRewardMfId", &AdIds::interstitialRewardMfId},
      {"interstitialRewardLfId", &AdIds::interstitialRewardLfId},
  };
  // The member pointer selects which string of ids receives the value looked up.
  for (const Field& f : kFields) ids.*f.member = settings.AdUnit(f.name);
  return ids;
}

}  // namespace game

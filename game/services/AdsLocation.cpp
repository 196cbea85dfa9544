/*
 * Maps an ad location to its text name by using the enum value as an index into a constant table.
 * A value outside the table gives an empty string rather than a null pointer, so callers can use
 * the result as a C string without a check.
 */
#include "game/services/AdsLocation.h"

namespace game {

namespace {
// Matched to the enum by position alone, so an entry added, removed or moved here needs the same
// change in AdsLocation. Extra names do not compile, but missing ones would leave null pointers at
// the end.
constexpr std::array<const char*, kAdsLocationCount> kNames = {
    "Rewarded_FlyingChair",
    "Rewarded_DoubleReward",
    "Rewarded_PerformKungfuStunt",
    "Rewarded_OnFillRobotVideoBtn",
    "Rewarded_VCScreenMenu",
    "Rewarded_UnlockNextLevel",
    "Rewarded_UnlockSurvivalMode",
    "Rewarded_UnlockMonsterTruckMode",
    "Rewarded_PopUpCoinsPanelMenu",
    "Rewarded_1000CoinPurchased",
    "Rewarded_DiamondsPurchased",
    "Rewarded_10DiamondsPurchased",
    "Rewarded_SkateBoard",
    "Rewarded_HoverBoard",
    "Rewarded_UnlockingAirCraftPanel",
    "Rewarded_GetHealth",
    "Rewarded_ParachutePurchased",
    "Rewarded_VictoryCoins",
    "Rewarded_HealthRecovery",
    "Rewarded_PickUpReward",
    "Rewarded_VCCoinPurchasedShop",
    "Rewarded_CoinsPurchasedShop",
    "Rewarded_DiamondsPurchasedShop",
    "Interstitial_LevelComplete",
    "Interstitial_MissionLevelCompleted",
    "Interstitial_LevelFailed",
    "Interstitial_Pause",
    "Interstitial_NextbtnCompletePanel",
    "Interstitial_NextbtnFailPanel",
    "Interstitial_NextMission",
    "Interstitial_FlyingChairAdPanel",
    "Interstitial_ModeSelection",
    "Interstitial_RobotSelection",
    "Interstitial_ParachuteSelection",
    "Interstitial_Shop",
    "Interstitial_VictoryPanel",
    "Interstitial_GameOverHighWayMode",
    "Interstitial_MenuBtnHighway",
    "Interstitial_TrackSelectionHighway",
    "Interstitial_RestartHighway",
    "Interstitial_PauseHighway",
    "Interstitial_SceneSelection",
    "Interstitial_ModeSelectionHighway",
    "Interstitial_RestartLevelHR",
    "Interstitial_MenuBtnHR",
};
}  // namespace

const char* ToString(AdsLocation location) {
  auto i = static_cast<std::size_t>(location);
  // Value 0 gives "Rewarded_FlyingChair"; a negative value becomes a huge unsigned index and fails
  // the same bound check.
  return i < kNames.size() ? kNames[i] : "";
}

}  // namespace game

#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/shell/AchievementsDone.h"
#include "game/shell/VCCoinsDetails.h"

namespace game {

// The menu's video-coin and achievements screen: four cards that pay video coins once enough
// rewarded videos have been watched for them, and the ten achievements with their bars and
// claims. Counters and the balance are reached through AchievementsAndVCHandler only.
class VCContainer : public engine::Component {
 public:
  VCContainer();

  // Searches the loaded scenes on every call.
  static VCContainer* Instance();

  // ---- configured in the scene ----
  std::array<VCCoinsDetails, AchievementsAndVCHandler::kCardCount> _vCCoinsDetails;
  engine::Handle<AchievementsAndVCHandler> achievementsAndVCHandler;
  engine::Handle<engine::SceneObject> WaitForNextAdPanel;
  engine::Handle<engine::Button> NextAdPanelBuyButton;
  engine::Handle<engine::Text> TotalWatchedVideoText, YouhavetoWatchvideosText, WaitOnNextButtonText;
  std::array<AchievementsDone, AchievementsAndVCHandler::kAchievementCount> achievementsDones;
  engine::Handle<engine::Image> mainFillBar;
  engine::Handle<engine::SceneObject> failedPanel;   ///< no network
  engine::Handle<engine::SceneObject> screen;        ///< closed when there is no network
  engine::Handle<engine::SceneObject> VCBuySuccess;  ///< confirms a payout
  engine::Handle<engine::Text> VCCoinsAdded;

  // ---- state ----
  int giveVCCoins = 0;
  int TimerCounter = 10;
  float mainfillbarvalue = 0.0f;

  void StoreButtonClicked();
  void ShowRewardedVideoVCCoins(int VCcoins);
  // The wait panel's button: the next video for the card being watched for.
  void WatchNextVideo();
  void AchievementsButtonClicked();
  // A claim button: pays achievement `index` once, when it is reached and not yet claimed.
  void ClaimAchievement(int index);
  void SetAch(int index);
  void ADDCoins(int value);
  void ADDDiamonds(int value);
  void ADDVC(int value);

  void OnActivate() override;

 private:
  AchievementsAndVCHandler& Handler();
  void GiveReward(int amount);
  void CheckGiveStatus(int totalAdsWatched, int AdstoWatch, int card, int count);
  engine::Sequence WaitForAd(int card);
  void ShowSuccess(const std::string& text);

  engine::SequenceId waiting_;
};

}  // namespace game

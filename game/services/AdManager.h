#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Sequence.h"
#include "game/services/AdIds.h"
#include "game/services/AdsLocation.h"
#include "game/services/FullScreenSlot.h"
#include "game/services/TieredBannerAd.h"
#include "sdk/AdError.h"

namespace game {

// The game's one gateway to the ads SDK: consent, initialisation, ten full-screen slots kept
// loaded and two banner slots. Callers test Instance(), write the placement into _adLocation
// and call Show_InterstitialAd() or ShowRewarded(callback).
//
// Threads: the SDK answers on its own thread; every answer only adds a job to
// MainThreadWorker, so slots, _adLocation and the banners are touched on the main thread only.
class AdManager : public engine::Component {
 public:
  // Configured.
  AdIds _adIds;
  bool showDebugs = false;
  bool tagForUnderAgeOfConsent = false;  ///< sent with the consent request (a setting)

  // Full-screen slots.
  FullScreenSlot _interstitialCustom{sdk::FullScreenAdKind::Interstitial, &AdIds::interstitialCustomId};
  FullScreenSlot _interstitialHf{sdk::FullScreenAdKind::Interstitial, &AdIds::interstitialIdHf};
  FullScreenSlot _interstitialMf{sdk::FullScreenAdKind::Interstitial, &AdIds::interstitialIdMf};
  FullScreenSlot _interstitialLf{sdk::FullScreenAdKind::Interstitial, &AdIds::interstitialIdLf};
  FullScreenSlot _rewardedHf{sdk::FullScreenAdKind::Rewarded, &AdIds::rewardedHfId};
  FullScreenSlot _rewardedMf{sdk::FullScreenAdKind::Rewarded, &AdIds::rewardedMfId};
  FullScreenSlot _rewardedLf{sdk::FullScreenAdKind::Rewarded, &AdIds::rewardedLfId};
  FullScreenSlot _rewardedInterstitialHf{sdk::FullScreenAdKind::RewardedInterstitial, &AdIds::interstitialRewardHfId};
  FullScreenSlot _rewardedInterstitialMf{sdk::FullScreenAdKind::RewardedInterstitial, &AdIds::interstitialRewardMfId};
  FullScreenSlot _rewardedInterstitialLf{sdk::FullScreenAdKind::RewardedInterstitial, &AdIds::interstitialRewardLfId};

  // Banner slots, created at initialisation.
  std::shared_ptr<TieredBannerAd> _smartBannerAd;
  std::shared_ptr<TieredBannerAd> _rectBannerAd;

  int index = 0;            ///< counter of ShowAlternativeAd
  std::string _adLocation;  ///< placement of the most recent show request

  AdManager();
  ~AdManager() override;

  // The manager, if any: the cached one while its object is active, else the first in the
  // loaded scenes (inactive ones too), which then survives scene loads. Asked every frame by
  // the banner strips, so it looks through the managers that exist, never through the scenes.
  static AdManager* Instance();
  static void ResetForTests();

  void Show_InterstitialAd();
  // rewardCallback runs on the main thread, through MainThreadWorker, once the viewer has
  // earned the reward; never when no ad is ready or the ad is closed early.
  void ShowRewarded(std::function<void()> rewardCallback);
  void ShowAlternativeAd();
  void AdLocation(std::string location) { _adLocation = std::move(location); }
  void AdLocation(AdsLocation location) { _adLocation = ToString(location); }

  void ShowBanner();
  void ShowSmallBanner() { ShowBanner(); }
  void HideBanner();
  bool IsBannerLoaded() const;
  bool IsBannerShowing() const;
  void ShowRectBanner(int position);
  void HideRectBanner();
  bool IsRectBannerLoaded() const;
  bool IsRectBannerShowing() const;

  // Start-up steps, public for the delayed call by name.
  void Initialization();
  void InitializeBanner();
  void InitializeRectBanner();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroyed() override;

 private:
  using SlotRef = FullScreenSlot AdManager::*;

  void LoadConsentForm();
  void InitializeSdk();
  void RequestSlot(SlotRef which);
  void OnSlotLoaded(SlotRef which, std::uint64_t request, std::shared_ptr<sdk::FullScreenAd> ad,
                    std::optional<sdk::AdError> error);
  void SubscribeSlot(SlotRef which, sdk::FullScreenAd& ad, std::uint64_t request);
  // The slot's own closed or failed-to-open event: load it again if it still holds that ad.
  void ReloadAfterShow(SlotRef which, std::uint64_t request);
  void ScheduleRetry(SlotRef which);
  engine::Sequence RetryLoad(SlotRef which, std::uint64_t request, double seconds);

  static engine::Handle<AdManager> _instance;
  static std::vector<AdManager*> made_;  // every manager that exists, in any scene
  bool duplicate_ = false;
};

}  // namespace game

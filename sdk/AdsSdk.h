#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AdError.h"
#include "sdk/AdPresenter.h"
#include "sdk/AdRequest.h"
#include "sdk/AdSize.h"
#include "sdk/AdsBehaviour.h"
#include "sdk/BannerView.h"
#include "sdk/ConsentRequest.h"
#include "sdk/FullScreenAd.h"
#include "sdk/InitStatus.h"
#include "sdk/SdkTiming.h"

namespace sdk {

class AdsSdkCore;

// Stand-in for the outside ads SDK: consent, initialisation, full-screen ads and banner views.
// Like the real thing it answers every call later, on its own callback thread; the caller
// must hand the answer to its main thread itself. Registered as a runtime service.
// On the game clock its delays are game seconds: the app calls AdvanceTo once a frame.
class AdsSdk {
 public:
  using ConsentCallback = std::function<void(const std::optional<AdError>& error)>;
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error)>;

  explicit AdsSdk(AdsBehaviour behaviour = {}, std::shared_ptr<AdPresenter> presenter = nullptr,
                  SdkTiming timing = SdkTiming::WallClock);
  ~AdsSdk();
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // Consent: the information update, then the form when the settings require one.
  void RequestConsentInfoUpdate(const ConsentRequest& request, ConsentCallback done);
  void LoadAndShowConsentFormIfRequired(ConsentCallback done);
  void Initialize(std::function<void(const InitStatus&)> done);

  void LoadAd(FullScreenAdKind kind, const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    LoadAd(FullScreenAdKind::Interstitial, adUnitId, request, std::move(done));
  }
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    LoadAd(FullScreenAdKind::Rewarded, adUnitId, request, std::move(done));
  }
  void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    LoadAd(FullScreenAdKind::RewardedInterstitial, adUnitId, request, std::move(done));
  }

  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, int positionCode);
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, int x, int y);
  // Live banner views, for the window to draw the visible ones.
  std::vector<std::shared_ptr<BannerView>> Banners() const;

  // Behaviour can change while running (tests, the debug menu).
  AdsBehaviour Behaviour() const;
  void SetBehaviour(AdsBehaviour behaviour);
  void SetPresenter(std::shared_ptr<AdPresenter> presenter);

  // Game clock: the clock is now at `seconds`; returns once every callback due by then has
  // been delivered.
  void AdvanceTo(double seconds);
  // Blocks until every pending callback has been delivered.
  void WaitIdle();
  // Blocks until every callback due by now has been delivered; later ones stay pending.
  void WaitForDue();

  // What was asked so far.
  int LoadCount(const std::string& adUnitId) const;
  int TotalLoads() const;
  std::vector<std::string> ShownUnits() const;  // the most recent shows (at least 512 of them)
  int InitializeCount() const;
  int ConsentRequestCount() const;
  std::optional<ConsentRequest> LastConsentRequest() const;

 private:
  std::shared_ptr<AdsSdkCore> core_;
  std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace sdk

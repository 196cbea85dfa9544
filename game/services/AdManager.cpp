/*
 * Runs start-up from consent through SDK initialisation to the first loads, then keeps the
 * full-screen slots and banners supplied. Each successful answer leads to the next step until
 * Initialization requests every slot. A slot goes through RequestSlot and OnSlotLoaded, and back
 * to RequestSlot once its ad closes or fails to open; failed loads return through RetryLoad. The
 * request number in each slot ties answers, listeners and retries to the load they belong to. Show
 * calls only pick from what is already loaded, so one made too early shows nothing.
 */
#include "game/services/AdManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DevicePort.h"
#include "game/services/MainThreadWorker.h"
#include "sdk/AdsSdk.h"

namespace game {

namespace {

using SlotRef = FullScreenSlot AdManager::*;

// Load order at initialisation.
constexpr std::array<SlotRef, 10> kLoadOrder = {
    &AdManager::_interstitialCustom,     &AdManager::_interstitialHf,         &AdManager::_interstitialMf,
    &AdManager::_interstitialLf,         &AdManager::_rewardedInterstitialHf, &AdManager::_rewardedInterstitialMf,
    &AdManager::_rewardedInterstitialLf, &AdManager::_rewardedHf,             &AdManager::_rewardedMf,
    &AdManager::_rewardedLf,
};
// Order of preference when showing: the first slot here with a ready ad wins, whichever finished
// loading first.
constexpr std::array<SlotRef, 4> kInterstitialOrder = {
    &AdManager::_interstitialCustom, &AdManager::_interstitialHf, &AdManager::_interstitialMf,
    &AdManager::_interstitialLf};
// Each tier's rewarded ad first, then its rewarded interstitial, before the next tier.
constexpr std::array<SlotRef, 6> kRewardedOrder = {
    &AdManager::_rewardedHf, &AdManager::_rewardedInterstitialHf, &AdManager::_rewardedMf,
    &AdManager::_rewardedInterstitialMf, &AdManager::_rewardedLf, &AdManager::_rewardedInterstitialLf};

constexpr double kFirstRetrySeconds = 2.0;
constexpr double kMaxRetrySeconds = 64.0;

// Looked up at each use instead of being kept; callers take null to mean there is no ads service
// and stop.
sdk::AdsSdk* FindAds() { return engine::Runtime::Current().GetServices().Get<sdk::AdsSdk>(); }

const char* EventPrefix(sdk::FullScreenAdKind kind) {
  switch (kind) {
    case sdk::FullScreenAdKind::Interstitial: return "Interstitial ad";
    case sdk::FullScreenAdKind::RewardedInterstitial: return "Rewarded interstitial ad";
    case sdk::FullScreenAdKind::Rewarded: return "Rewarded ad";
  }
  return "Ad";
}

}  // namespace

engine::Handle<AdManager> AdManager::_instance;
std::vector<AdManager*> AdManager::made_;

AdManager::AdManager() { made_.push_back(this); }

// Must mirror the constructor: Instance dereferences the raw pointers in made_, so a manager left
// in the list would dangle.
AdManager::~AdManager() { std::erase(made_, this); }

AdManager* AdManager::Instance() {
  if (AdManager* m = _instance.Get(); m != nullptr && m->Owner().IsActiveInHierarchy()) return m;
  if (made_.empty() || !engine::Runtime::HasCurrent()) return nullptr;
  // Of the few that exist, the ones in the loaded scenes, in the order a scene walk meets them.
  const engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
  std::vector<AdManager*> loaded;
  for (AdManager* m : made_) {
    // Only the destructor removes entries from made_, so a listed manager is checked for life, and
    // its owner too, before its scene is read.
    if (!m->IsAlive() || !m->Owner().IsAlive()) continue;
    const engine::Scene* scene = &m->Owner().GetScene();
    if (scene == &scenes.Active() || scene == &scenes.Persistent()) loaded.push_back(m);
  }
  if (loaded.empty()) return nullptr;
  engine::HierarchyOrder::Sort(loaded);
  AdManager* found = loaded.front();
  // Caching lets later calls return at the first test. A manager found while inactive is cached as
  // well, but it fails that test and is searched for again until its object becomes active.
  _instance = found;
  engine::SurviveLoads(found->Owner());
  return found;
}

// Clears the cached handle only; made_ is kept right by the constructor and destructor.
void AdManager::ResetForTests() { _instance.Reset(); }

void AdManager::OnCreate() {
  if (AdManager* other = _instance.Get(); other != nullptr && other != this) {
    // One manager for the run. A copy in a reloaded scene goes before doing anything, or it
    // would ask for consent, initialise and load all ten slots again.
    duplicate_ = true;
    engine::Destroy(&Owner());
    return;
  }
  _instance = this;
  engine::SurviveLoads(Owner());
  // The name must match the string InitializeSdk passes to Invoke, since the delayed call finds
  // the method by it.
  ExposeMethod("Initialization", [this] { Initialization(); });
}

// kLoadOrder names all ten slots, so walking it reaches each loaded ad; slots still empty are
// skipped.
void AdManager::OnDestroyed() {
  for (SlotRef which : kLoadOrder) {
    if ((this->*which).ad) (this->*which).ad->Destroy();
  }
}

// ---- start-up ----

void AdManager::OnSceneStart() {
  // OnCreate has already asked for this object's destruction, but the flag makes sure that a start
  // call still reaching it begins no second consent request.
  if (duplicate_) return;
  // Offline at start: no consent request, no initialisation, no ads for the whole run.
  DevicePort* device = DevicePort::Find();
  if (device == nullptr || !device->IsNetworkReachable()) return;
  sdk::AdsSdk* ads = FindAds();
  if (ads == nullptr) return;
  // The callbacks keep a handle and not a bare pointer, because the answer can arrive after the
  // manager has been destroyed.
  engine::Handle<AdManager> self(this);
  ads->RequestConsentInfoUpdate(sdk::ConsentRequest{tagForUnderAgeOfConsent},
                                [self](const std::optional<sdk::AdError>& error) {
                                  MainThreadWorker::AddJob(self, [error](AdManager& m) {
                                    // An error ends the start-up chain here, with no retry; the
                                    // same holds for an error from the consent form in the next
                                    // step.
                                    if (!error) m.LoadConsentForm();
                                  });
                                });
}

void AdManager::LoadConsentForm() {
  sdk::AdsSdk* ads = FindAds();
  if (ads == nullptr) return;
  engine::Handle<AdManager> self(this);
  ads->LoadAndShowConsentFormIfRequired([self](const std::optional<sdk::AdError>& error) {
    MainThreadWorker::AddJob(self, [error](AdManager& m) {
      if (!error) m.InitializeSdk();
    });
  });
}

void AdManager::InitializeSdk() {
  sdk::AdsSdk* ads = FindAds();
  if (ads == nullptr) return;
  engine::Handle<AdManager> self(this);
  // The delayed call must be scheduled on the main thread, hence the job.
  ads->Initialize([self](const sdk::InitStatus&) {
    MainThreadWorker::AddJob(self, [](AdManager& m) { m.Invoke("Initialization", 0.3); });
  });
}

void AdManager::Initialization() {
  sdk::AdsSdk* ads = FindAds();
  if (ads == nullptr) return;
  ads->Initialize([](const sdk::InitStatus&) {});
  for (SlotRef which : kLoadOrder) RequestSlot(which);
  // Both banner slots have to exist before the show and hide calls below, which do nothing on a
  // missing slot.
  InitializeBanner();
  InitializeRectBanner();
  ShowBanner();  // not loaded yet, so nothing shows
  HideRectBanner();
  if (showDebugs) engine::Log::Info("<color=green>Calling :- Initialized AD </color>");
}

// ---- full-screen slots ----

void AdManager::RequestSlot(SlotRef which) {
  FullScreenSlot& slot = this->*which;
  // The old ad is released first, so the slot stays empty, and is passed over by the show calls,
  // until the new answer arrives.
  if (slot.ad) {
    slot.ad->Destroy();
    slot.ad.reset();
  }
  if (showDebugs) {
    if (slot.kind == sdk::FullScreenAdKind::Rewarded) engine::Log::Info("Loading the rewarded ad.");
    if (slot.kind == sdk::FullScreenAdKind::RewardedInterstitial) {
      engine::Log::Info("Loading the rewarded interstitial ad.");
    }
  }
  sdk::AdsSdk* ads = FindAds();
  if (ads == nullptr) return;
  // Each load gets its own number. If load 3 is still pending when load 4 starts, the answer to 3
  // no longer matches the slot and its ad is destroyed in OnSlotLoaded.
  std::uint64_t request = ++slot.request;
  engine::Handle<AdManager> self(this);
  ads->LoadAd(slot.kind, _adIds.*slot.adUnit, sdk::AdRequest{},
              [self, which, request](std::shared_ptr<sdk::FullScreenAd> ad, const std::optional<sdk::AdError>& error) {
                // The job is mutable so that it can move the captured ad onward; in a const lambda
                // std::move would only copy the pointer.
                MainThreadWorker::AddJob(self, [which, request, ad = std::move(ad), error](AdManager& m) mutable {
                  m.OnSlotLoaded(which, request, std::move(ad), error);
                });
              });
}

void AdManager::OnSlotLoaded(SlotRef which, std::uint64_t request, std::shared_ptr<sdk::FullScreenAd> ad,
                             std::optional<sdk::AdError> error) {
  FullScreenSlot& slot = this->*which;
  if (request != slot.request) {
    // Requested again meanwhile: this answer is stale.
    if (ad) ad->Destroy();
    return;
  }
  const bool interstitial = slot.kind == sdk::FullScreenAdKind::Interstitial;
  // An answer with neither an error nor an ad also counts as a failure, so the slot is retried and
  // not left empty.
  if (error || !ad) {
    if (interstitial) {
      engine::Log::Error("interstitial ad failed to load an ad with error : " +
                         (error ? error->ToString() : std::string("no ad")));
    }
    ScheduleRetry(which);
    return;
  }
  if (interstitial) engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
  slot.ad = ad;
  // A success clears the backoff, so the next failure starts again from the shortest delay.
  slot.retrySeconds = 0.0;
  // Subscribing here, before a show call can see the slot on this thread, ensures the closed event
  // is heard; that event is what refills the slot.
  SubscribeSlot(which, *ad, request);
  // Nothing has been requested yet when the first ads load: an empty name is not an event.
  if (!_adLocation.empty()) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->CustomEvent(_adLocation);
  }
  AnalyticsManager::RegisterAdRevenue(*ad, _adIds.*slot.adUnit);
}

void AdManager::SubscribeSlot(SlotRef which, sdk::FullScreenAd& ad, std::uint64_t request) {
  // Each handler captures what it needs and hands it to the main thread; nothing else runs on
  // the SDK's thread.
  engine::Handle<AdManager> self(this);
  // Held as a string and copied into each handler, since the handlers run long after this method
  // has returned.
  std::string prefix = EventPrefix((this->*which).kind);
  sdk::FullScreenAdListener l;
  l.paid = [self, prefix](const sdk::AdValue& value) {
    MainThreadWorker::AddJob(self, [prefix, value](AdManager&) {
      engine::Log::Info(prefix + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
    });
  };
  l.impressionRecorded = [self, prefix] {
    MainThreadWorker::AddJob(self, [prefix](AdManager&) { engine::Log::Info(prefix + " recorded an impression."); });
  };
  l.clicked = [self, prefix] {
    MainThreadWorker::AddJob(self, [prefix](AdManager&) { engine::Log::Info(prefix + " was clicked."); });
  };
  l.opened = [self, prefix] {
    MainThreadWorker::AddJob(self, [prefix](AdManager&) {
      engine::Log::Info(prefix + " full screen content opened.");
    });
  };
  // Reloading destroys the ad that raised this event, so it is done in the queued job and not
  // inside the ad's own callback.
  l.closed = [self, prefix, which, request] {
    MainThreadWorker::AddJob(self, [prefix, which, request](AdManager& m) {
      m.ReloadAfterShow(which, request);
      engine::Log::Info(prefix + " full screen content closed.");
    });
  };
  // An ad that could not open is spent too: the slot is reloaded just as after a normal close.
  l.failedToOpen = [self, prefix, which, request](const sdk::AdError& error) {
    MainThreadWorker::AddJob(self, [prefix, which, request, error](AdManager& m) {
      m.ReloadAfterShow(which, request);
      engine::Log::Error(prefix + " failed to open full screen content with error : " + error.ToString());
    });
  };
  ad.SetListener(std::move(l));
}

void AdManager::ReloadAfterShow(SlotRef which, std::uint64_t request) {
  // A slot that has moved on to another ad since is left alone.
  if ((this->*which).request != request) return;
  RequestSlot(which);
}

void AdManager::ScheduleRetry(SlotRef which) {
  // A failed load is retried with a capped backoff, so one transient no-fill does not turn
  // the slot off for the rest of the run.
  FullScreenSlot& slot = this->*which;
  // The delay doubles with each failure in a row: 2, 4, 8, 16, 32, 64, and then stays at 64.
  slot.retrySeconds =
      slot.retrySeconds <= 0.0 ? kFirstRetrySeconds : std::min(slot.retrySeconds * 2.0, kMaxRetrySeconds);
  // The current request number goes along, so the retry can tell after its wait whether the slot
  // has been requested again.
  StartSequence(RetryLoad(which, slot.request, slot.retrySeconds));
}

engine::Sequence AdManager::RetryLoad(SlotRef which, std::uint64_t request, double seconds) {
  // Real seconds: a paused game (time scale near 0) still refills its slots.
  co_await engine::WaitRealSeconds{seconds};
  FullScreenSlot& slot = this->*which;
  // Both conditions matter: a newer request has its own answer coming, and a slot that holds an ad
  // must not lose it to a late retry.
  if (slot.request == request && !slot.ad) RequestSlot(which);
}

// ---- showing ----

void AdManager::Show_InterstitialAd() {
  // The try surrounds the whole loop, so a throw from one slot ends the attempt and the later
  // slots are not tried.
  try {
    for (SlotRef which : kInterstitialOrder) {
      FullScreenSlot& slot = this->*which;
      // Holding an ad is not enough; the ad itself is asked whether it can still be shown, and if
      // not the next slot gets its turn.
      if (slot.ad && slot.ad->CanShowAd()) {
        slot.ad->Show();
        return;
      }
    }
  } catch (...) {
    // Whatever the SDK throws during a show is ignored.
  }
}

void AdManager::ShowRewarded(std::function<void()> rewardCallback) {
  // The SDK reports the reward on its own thread: only a job crosses over.
  auto onEarned = [rewardCallback = std::move(rewardCallback)](const sdk::Reward&) {
    // An empty callback is allowed: the ad still shows, and earning the reward queues nothing.
    if (rewardCallback) MainThreadWorker::AddJob(rewardCallback);
  };
  try {
    // If the Hf rewarded ad is missing but the Hf rewarded interstitial is ready, the latter is
    // shown even when the Mf rewarded ad is loaded.
    for (SlotRef which : kRewardedOrder) {
      FullScreenSlot& slot = this->*which;
      if (slot.ad && slot.ad->CanShowAd()) {
        slot.ad->Show(onEarned);
        return;
      }
    }
  } catch (...) {
    // Whatever the SDK throws during a show is ignored.
  }
}

// Shows an interstitial on every second call. Starting from 0, the first call only raises index to
// 1; the second finds 1, tries to show and sets it back to 0. The count restarts even if no ad was
// ready.
void AdManager::ShowAlternativeAd() {
  int old = index;
  index = old + 1;
  if (old == 1) {
    Show_InterstitialAd();
    index = 0;
  }
  engine::Log::Info("_index " + std::to_string(index));
}

// ---- banners ----

void AdManager::InitializeBanner() {
  // The slot is built once; running Initialization again keeps it and only repeats the
  // InitializeBanner call below.
  if (!_smartBannerAd) {
    auto slot = std::make_shared<TieredBannerAd>();
    // The width is read when the slot is built, so a later change of screen width does not alter
    // this size.
    slot->adSize = sdk::AdSize::LandscapeAnchoredAdaptiveFullWidth(engine::InputState::Current().ScreenWidth());
    slot->mBannerId = _adIds.bannerId;
    slot->mBannerIdHf = _adIds.bannerHfId;
    slot->mBannerIdMf = _adIds.bannerMfId;
    slot->BannerPosition = 0;  // top
    slot->mShowHfFirst = true;
    slot->isInisialized = true;
    slot->IsBannerEnabled = true;
    slot->countryGroupId = 0;
    slot->useCustomSize = false;
    _smartBannerAd = std::move(slot);
  }
  _smartBannerAd->InitializeBanner();
}

void AdManager::InitializeRectBanner() {
  if (!_rectBannerAd) {
    auto slot = std::make_shared<TieredBannerAd>();
    slot->adSize = sdk::AdSize::MediumRectangle();
    // The Lf id takes the plain mBannerId place, the one bannerId fills for the smart banner.
    slot->mBannerId = _adIds.rectBannerLfId;
    slot->mBannerIdHf = _adIds.rectBannerHfId;
    slot->mBannerIdMf = _adIds.rectBannerMfId;
    slot->BannerPosition = 4;  // bottom left
    slot->mShowHfFirst = true;
    slot->isInisialized = true;
    slot->IsBannerEnabled = true;
    slot->countryGroupId = 0;
    slot->useCustomSize = false;
    _rectBannerAd = std::move(slot);
  }
  _rectBannerAd->InitializeBanner();
}

void AdManager::ShowBanner() {
  if (_smartBannerAd) _smartBannerAd->ShowBanner();
}

void AdManager::HideBanner() {
  if (_smartBannerAd) _smartBannerAd->HideBanner();
}

// False until InitializeBanner has built the slot, so callers may ask at any time; the order of
// the tests keeps the null slot from being dereferenced.
bool AdManager::IsBannerLoaded() const {
  return _smartBannerAd && _smartBannerAd->mBannerAd && _smartBannerAd->IsBannerEnabled &&
         _smartBannerAd->mIsBannerLoaded;
}

bool AdManager::IsBannerShowing() const {
  return _smartBannerAd && _smartBannerAd->mBannerAd && _smartBannerAd->IsBannerEnabled &&
         _smartBannerAd->mIsBannerShowing;
}

void AdManager::ShowRectBanner(int position) {
  // Before the slot exists the requested position is dropped along with the show; it is not
  // remembered for later.
  if (!_rectBannerAd) return;
  // Set before showing, and it replaces the bottom-left position given when the slot was built.
  _rectBannerAd->SetPosition(position);
  _rectBannerAd->ShowBanner();
}

void AdManager::HideRectBanner() {
  if (_rectBannerAd) _rectBannerAd->HideBanner();
}

bool AdManager::IsRectBannerLoaded() const {
  return _rectBannerAd && _rectBannerAd->mBannerAd && _rectBannerAd->IsBannerEnabled && _rectBannerAd->mIsBannerLoaded;
}

bool AdManager::IsRectBannerShowing() const {
  return _rectBannerAd && _rectBannerAd->mBannerAd && _rectBannerAd->IsBannerEnabled &&
         _rectBannerAd->mIsBannerShowing;
}

}  // namespace game

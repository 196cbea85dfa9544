/*
 * Runs one banner slot: InitializeBanner picks an id, creates a view, attaches its listener and
 * starts a hidden load. The view's answers return as main-thread jobs to OnLoaded or OnLoadFailed.
 * A failed Hf or Mf id is cleared and InitializeBanner runs again, which moves on to the next id.
 * The slot must be owned by a shared_ptr, or its weak reference is empty and every answer is
 * dropped.
 */
#include "game/services/TieredBannerAd.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MainThreadWorker.h"
#include "sdk/AdsSdk.h"
#include "sdk/BannerView.h"

namespace game {

TieredBannerAd::~TieredBannerAd() {
  if (mBannerAd) mBannerAd->Destroy();
}

void TieredBannerAd::InitializeBanner() {
  if (!IsBannerEnabled) return;
  if (mBannerAd) {
    mBannerAd->Hide();
    mBannerAd->Destroy();
    mBannerAd.reset();
    mIsBannerLoaded = false;  // that state belonged to the old view
  }
  std::string id;
  // With mShowHfFirst false and countryGroupId 2, Hf is passed over, Mf is tried, and the base id
  // follows once Mf is emptied.
  if (HfChosen()) {
    id = mBannerIdHf;
  } else if (MfChosen()) {
    id = mBannerIdMf;
  } else if (!mBannerId.empty()) {
    id = mBannerId;
  } else {
    return;
  }
  sdk::AdsSdk* ads = engine::Runtime::Current().GetServices().Get<sdk::AdsSdk>();
  if (ads == nullptr) return;
  mBannerAd = useCustomSize ? ads->CreateBanner(id, adSize, positionX, positionY)
                            : ads->CreateBanner(id, adSize, BannerPosition);
  AnalyticsManager::RegisterAdRevenue(*mBannerAd, id);

  // The view calls back on the SDK's thread: hand everything to the main thread. The weak
  // references drop events of a slot or view that is gone by then.
  std::weak_ptr<TieredBannerAd> slot = weak_from_this();
  // Weak, so the listener stored in the view does not keep that view alive.
  std::weak_ptr<sdk::BannerView> view = mBannerAd;
  sdk::BannerListener listener;
  listener.loaded = [slot, view] {
    MainThreadWorker::AddJob([slot, view] {
      auto s = slot.lock();
      auto v = view.lock();
      if (s && v) s->OnLoaded(v.get());
    });
  };
  listener.loadFailed = [slot, view](const sdk::AdError& error) {
    MainThreadWorker::AddJob([slot, view, error] {
      auto s = slot.lock();
      auto v = view.lock();
      if (s && v) s->OnLoadFailed(v.get(), error);
    });
  };
  listener.paid = [](const sdk::AdValue&) {};
  mBannerAd->SetListener(std::move(listener));

  // mBannerAd is set by now, so LoadBanner does not call back into InitializeBanner.
  LoadBanner();
  mBannerAd->Hide();
  mIsBannerShowing = false;
}

void TieredBannerAd::LoadBanner() {
  if (!mBannerAd) InitializeBanner();
  if (!mBannerAd) return;
  // A loaded view is not loaded again; after a failed base id, a later call retries on the same
  // view.
  if (!mIsBannerLoaded) mBannerAd->Load(sdk::AdRequest{});
}

void TieredBannerAd::ShowBanner() {
  if (!mBannerAd || !IsBannerEnabled || !mIsBannerLoaded) return;
  mBannerAd->Show();
  mIsBannerShowing = true;
}

void TieredBannerAd::HideBanner() {
  if (!mBannerAd) return;
  mBannerAd->Hide();
  mIsBannerShowing = false;
}

void TieredBannerAd::SetPosition(int positionCode) {
  if (mBannerAd) mBannerAd->SetPosition(positionCode);
}

void TieredBannerAd::OnLoaded(const sdk::BannerView* view) {
  // A job queued by an old view may run after its replacement; without this check it would mark
  // the new view as loaded.
  if (view != mBannerAd.get()) return;  // a view replaced since
  mIsBannerLoaded = true;
  // A banner never shows itself when it finishes loading; only the next show request does.
  mBannerAd->Hide();
  mIsBannerShowing = false;
}

void TieredBannerAd::OnLoadFailed(const sdk::BannerView* view, const sdk::AdError& error) {
  if (view != mBannerAd.get()) return;
  mIsBannerLoaded = false;
  engine::Log::Error("Banner view failed to load an ad with error : " + error.Joined());
  if (HfChosen()) {
    mBannerIdHf.clear();
    engine::Log::Error("Hf banner failed to load; trying the next id");
    // This releases the slot's hold on the failed view, but the calling job's own shared_ptr keeps
    // it alive until the handler returns.
    InitializeBanner();
  } else if (MfChosen()) {
    mBannerIdMf.clear();
    engine::Log::Error("Mf banner failed to load; trying the next id");
    InitializeBanner();
  }
}

}  // namespace game

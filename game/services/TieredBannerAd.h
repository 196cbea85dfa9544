#pragma once
#include <memory>
#include <string>

#include "sdk/AdError.h"
#include "sdk/AdSize.h"

namespace sdk {
class BannerView;
}

namespace game {

// One banner slot with up to three ids tried in turn: Hf, then Mf, then the base id. An id
// that failed to load is emptied and skipped for the rest of the run. Main thread only: the
// view's events reach it through the main-thread job queue.
class TieredBannerAd : public std::enable_shared_from_this<TieredBannerAd> {
 public:
  sdk::AdSize adSize;
  int BannerPosition = 0;  ///< position code (0 top ... 6 centre) unless useCustomSize
  int positionX = 0, positionY = 0;
  bool useCustomSize = false;  ///< place at positionX, positionY instead of the code
  std::string mBannerId, mBannerIdHf, mBannerIdMf;
  bool mShowHfFirst = true;
  int countryGroupId = 0;
  bool isInisialized = false;  ///< the SDK is already initialised; the slot does not do it again
  bool IsBannerEnabled = true;
  std::shared_ptr<sdk::BannerView> mBannerAd;
  bool mIsBannerLoaded = false;
  bool mIsBannerShowing = false;

  ~TieredBannerAd();

  // Replaces any old view with one for the first id still worth trying, and loads it hidden.
  void InitializeBanner();
  void LoadBanner();
  // Shows only a loaded view; a request made before loading is not remembered.
  void ShowBanner();
  void HideBanner();
  void SetPosition(int positionCode);

 private:
  void OnLoaded(const sdk::BannerView* view);
  void OnLoadFailed(const sdk::BannerView* view, const sdk::AdError& error);
  bool HfChosen() const { return (mShowHfFirst || countryGroupId == 1) && !mBannerIdHf.empty(); }
  bool MfChosen() const { return (mShowHfFirst || countryGroupId == 2) && !mBannerIdMf.empty(); }
};

}  // namespace game

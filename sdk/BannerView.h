#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/AdRequest.h"
#include "sdk/AdSize.h"
#include "sdk/AdValue.h"
#include "sdk/BannerListener.h"

namespace sdk {

class AdsSdkCore;

// A banner view placed by a position code (0 top, 1 bottom, 2 top left, 3 top right,
// 4 bottom left, 5 bottom right, 6 centre) or at x, y. Calls come from the main thread; events
// arrive on the SDK's callback thread.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::shared_ptr<AdsSdkCore> core, std::string adUnitId, AdSize size, int positionCode);
  BannerView(std::shared_ptr<AdsSdkCore> core, std::string adUnitId, AdSize size, int x, int y);

  void Load(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  void SetPosition(int positionCode);
  void SetPosition(int x, int y);

  void SetListener(BannerListener listener);
  void AddRevenueObserver(std::function<void(const AdValue&)> observer);

  const std::string& AdUnitId() const { return adUnitId_; }
  AdSize Size() const { return size_; }
  bool IsLoaded() const;
  bool IsDestroyed() const;
  // On screen: loaded, not hidden, not destroyed.
  bool IsVisible() const;
  int PositionCode() const;  // -1 when placed at x, y
  bool UsesCustomPosition() const;
  int X() const;  ///< custom position, pixels from the left
  int Y() const;  ///< custom position, pixels from the top

 private:
  std::shared_ptr<AdsSdkCore> core_;
  const std::string adUnitId_;
  const AdSize size_;
  mutable std::mutex mutex_;
  int positionCode_ = 0;
  int x_ = 0, y_ = 0;
  bool custom_ = false;
  bool hidden_ = false;  // a new view shows itself once loaded, as the platform's do
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
  BannerListener listener_;
  std::vector<std::function<void(const AdValue&)>> revenueObservers_;
};

}  // namespace sdk

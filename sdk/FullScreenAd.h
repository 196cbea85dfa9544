#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/AdValue.h"
#include "sdk/FullScreenAdKind.h"
#include "sdk/FullScreenAdListener.h"
#include "sdk/Reward.h"

namespace sdk {

class AdsSdkCore;

// One loaded interstitial, rewarded or rewarded-interstitial ad. It can be shown once.
// Calls come from the main thread; events arrive on the SDK's callback thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::shared_ptr<AdsSdkCore> core, FullScreenAdKind kind, std::string adUnitId, std::string responseInfo);

  FullScreenAdKind Kind() const { return kind_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  std::string GetResponseInfo() const { return responseInfo_; }

  // True while loaded, not yet shown and not destroyed.
  bool CanShowAd() const;
  // Shows the ad. A rewarded kind calls onEarned (on the callback thread) only when the viewer
  // stays to the end, before the closed event.
  void Show(std::function<void(const Reward&)> onEarned = nullptr);
  // No event is delivered after this.
  void Destroy();
  bool IsDestroyed() const;

  void SetListener(FullScreenAdListener listener);
  // Revenue observers (the analytics SDK's listener) hear every paid event too.
  void AddRevenueObserver(std::function<void(const AdValue&)> observer);

  // The viewer taps the ad while it is on screen.
  void Click();

 private:
  enum class State { Ready, Showing, Done, Destroyed };
  void Finish(bool watchedToEnd, std::function<void(const Reward&)> onEarned);
  // Posts one event; it is dropped if the ad is destroyed before it is delivered.
  void Emit(std::function<void(const FullScreenAdListener&)> deliver);
  void EmitPaid(const AdValue& value);

  std::shared_ptr<AdsSdkCore> core_;
  const FullScreenAdKind kind_;
  const std::string adUnitId_;
  const std::string responseInfo_;
  mutable std::mutex mutex_;
  State state_ = State::Ready;
  FullScreenAdListener listener_;
  std::vector<std::function<void(const AdValue&)>> revenueObservers_;
};

}  // namespace sdk

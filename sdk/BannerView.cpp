/*
 * Runs a banner's life: a load is decided at once, but its outcome is applied and reported later
 * by a task handed to the core. One mutex guards the flags, position, listener and observers that
 * callers and that task share. The task copies the listener and observers under the lock and calls
 * them after releasing it, so a callback may call back into the view. Destroying is final: later
 * loads are refused and an outcome still pending is discarded.
 */
#include "sdk/BannerView.h"

#include <optional>

#include "sdk/AdsSdkCore.h"

namespace sdk {

BannerView::BannerView(std::shared_ptr<AdsSdkCore> core, std::string adUnitId, AdSize size, int positionCode)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), positionCode_(positionCode) {}

BannerView::BannerView(std::shared_ptr<AdsSdkCore> core, std::string adUnitId, AdSize size, int x, int y)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), positionCode_(-1), x_(x), y_(y), custom_(true) {}

void BannerView::Load(const AdRequest&) {
  {
    std::lock_guard lock(mutex_);
    // One load may be pending at a time; a second call before the outcome is ignored, while a view
    // already loaded may load again.
    if (destroyed_ || loading_) return;
    loading_ = true;
  }
  std::optional<AdError> error = core_->DecideLoad(adUnitId_);
  AdsBehaviour behaviour = core_->Behaviour();
  // The task shares ownership, so the view lives until the outcome is handled. This needs the view
  // to be held by a shared_ptr already.
  auto self = shared_from_this();
  core_->Deliver(
      [self, error, value = AdValue{behaviour.paidValueMicros, behaviour.currencyCode}] {
        BannerListener listener;
        std::vector<std::function<void(const AdValue&)>> observers;
        {
          std::lock_guard lock(self->mutex_);
          self->loading_ = false;
          if (self->destroyed_) return;
          // A failed reload leaves loaded_ untouched, so a banner loaded earlier stays visible.
          if (!error) self->loaded_ = true;
          listener = self->listener_;
          observers = self->revenueObservers_;
        }
        if (error) {
          if (listener.loadFailed) listener.loadFailed(*error);
          return;
        }
        if (listener.loaded) listener.loaded();
        for (auto& o : observers) o(value);
        if (listener.paid) listener.paid(value);
      },
      behaviour.loadDelaySeconds);
}

void BannerView::Show() {
  std::lock_guard lock(mutex_);
  hidden_ = false;
}

void BannerView::Hide() {
  std::lock_guard lock(mutex_);
  hidden_ = true;
}

void BannerView::Destroy() {
  std::lock_guard lock(mutex_);
  destroyed_ = true;
  listener_ = {};
  revenueObservers_.clear();
}

void BannerView::SetPosition(int positionCode) {
  std::lock_guard lock(mutex_);
  positionCode_ = positionCode;
  // x_ and y_ keep their old values; custom_ decides whether they count.
  custom_ = false;
}

void BannerView::SetPosition(int x, int y) {
  std::lock_guard lock(mutex_);
  x_ = x;
  y_ = y;
  positionCode_ = -1;
  custom_ = true;
}

void BannerView::SetListener(BannerListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void BannerView::AddRevenueObserver(std::function<void(const AdValue&)> observer) {
  std::lock_guard lock(mutex_);
  revenueObservers_.push_back(std::move(observer));
}

bool BannerView::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

bool BannerView::IsDestroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

bool BannerView::IsVisible() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !hidden_ && !destroyed_;
}

int BannerView::PositionCode() const {
  std::lock_guard lock(mutex_);
  return positionCode_;
}

int BannerView::X() const {
  std::lock_guard lock(mutex_);
  return x_;
}

int BannerView::Y() const {
  std::lock_guard lock(mutex_);
  return y_;
}

bool BannerView::UsesCustomPosition() const {
  std::lock_guard lock(mutex_);
  return custom_;
}

}  // namespace sdk

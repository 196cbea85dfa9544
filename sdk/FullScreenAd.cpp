/*
 * Drives one full-screen ad from Ready through Showing to Done, with Destroyed reachable from each
 * of them and final. Show claims the ad under the mutex, queues its events through the core and
 * hands a card to the presenter, whose close callback ends in Finish. Events copy the listener
 * when they run, not when they are queued, so a listener set in between receives them, and an ad
 * destroyed before then delivers nothing. The lock is released before the core, the presenter or a
 * callback is called.
 */
#include "sdk/FullScreenAd.h"

#include "sdk/AdCard.h"
#include "sdk/AdsSdkCore.h"

namespace sdk {

namespace {
const char* const kDomain = "ironfold.ads.standin";
}

FullScreenAd::FullScreenAd(std::shared_ptr<AdsSdkCore> core, FullScreenAdKind kind, std::string adUnitId,
                           std::string responseInfo)
    : core_(std::move(core)), kind_(kind), adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

bool FullScreenAd::CanShowAd() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Ready;
}

bool FullScreenAd::IsDestroyed() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Destroyed;
}

void FullScreenAd::SetListener(FullScreenAdListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void FullScreenAd::AddRevenueObserver(std::function<void(const AdValue&)> observer) {
  std::lock_guard lock(mutex_);
  revenueObservers_.push_back(std::move(observer));
}

void FullScreenAd::Destroy() {
  std::lock_guard lock(mutex_);
  state_ = State::Destroyed;
  listener_ = {};
  revenueObservers_.clear();
}

void FullScreenAd::Show(std::function<void(const Reward&)> onEarned) {
  State previous;
  {
    std::lock_guard lock(mutex_);
    // The state is read and claimed under one lock, so of two concurrent Show calls only one finds
    // Ready; the other reports failedToOpen.
    previous = state_;
    if (state_ == State::Ready) state_ = State::Showing;
  }
  if (previous == State::Destroyed) return;
  if (previous != State::Ready) {
    Emit([](const FullScreenAdListener& l) {
      if (l.failedToOpen) l.failedToOpen(AdError{3, "The ad has already been shown.", kDomain});
    });
    return;
  }
  // Recorded before the failure check, so a show that is made to fail is recorded too.
  core_->RecordShow(adUnitId_);
  AdsBehaviour behaviour = core_->Behaviour();
  if (behaviour.failToOpenUnits.count(adUnitId_) != 0) {
    {
      std::lock_guard lock(mutex_);
      // Destroy may have run since the ad was claimed; the check keeps Destroyed from being
      // overwritten.
      if (state_ == State::Showing) state_ = State::Done;
    }
    Emit([](const FullScreenAdListener& l) {
      if (l.failedToOpen) l.failedToOpen(AdError{0, "The ad failed to open (injected).", kDomain});
    });
    return;
  }
  Emit([](const FullScreenAdListener& l) {
    if (l.opened) l.opened();
  });
  Emit([](const FullScreenAdListener& l) {
    if (l.impressionRecorded) l.impressionRecorded();
  });
  EmitPaid(AdValue{behaviour.paidValueMicros, behaviour.currencyCode});

  AdCard card{kind_, behaviour.adSeconds, behaviour.viewer};
  // The close callback shares ownership of the ad, keeping it alive while the presenter holds the
  // card, even if the caller has let go.
  core_->Presenter()->Present(card, [self = shared_from_this(), onEarned = std::move(onEarned)](bool watchedToEnd) {
    self->Finish(watchedToEnd, onEarned);
  });
}

void FullScreenAd::Finish(bool watchedToEnd, std::function<void(const Reward&)> onEarned) {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Showing) return;  // closed twice, or destroyed on screen
    state_ = State::Done;
  }
  if (watchedToEnd && IsRewardedKind(kind_) && onEarned) {
    auto self = shared_from_this();
    // Handed to the core ahead of the closed event. A card closed early skips this and reports
    // only closed.
    core_->Deliver([self, onEarned] {
      // Checked again at delivery, since the ad may be destroyed after the reward was queued.
      if (!self->IsDestroyed()) onEarned(Reward{});
    });
  }
  Emit([](const FullScreenAdListener& l) {
    if (l.closed) l.closed();
  });
}

void FullScreenAd::Click() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Showing) return;
  }
  Emit([](const FullScreenAdListener& l) {
    if (l.clicked) l.clicked();
  });
}

void FullScreenAd::Emit(std::function<void(const FullScreenAdListener&)> deliver) {
  auto self = shared_from_this();
  core_->Deliver([self, deliver = std::move(deliver)] {
    FullScreenAdListener listener;
    {
      std::lock_guard lock(self->mutex_);
      if (self->state_ == State::Destroyed) return;
      listener = self->listener_;  // a copy, called outside the lock
    }
    deliver(listener);
  });
}

void FullScreenAd::EmitPaid(const AdValue& value) {
  auto self = shared_from_this();
  core_->Deliver([self, value] {
    FullScreenAdListener listener;
    std::vector<std::function<void(const AdValue&)>> observers;
    {
      std::lock_guard lock(self->mutex_);
      if (self->state_ == State::Destroyed) return;
      listener = self->listener_;
      observers = self->revenueObservers_;
    }
    // Observers run before the listener's paid callback, over a copy, so one added meanwhile does
    // not disturb this loop.
    for (auto& o : observers) o(value);
    if (listener.paid) listener.paid(value);
  });
}

}  // namespace sdk

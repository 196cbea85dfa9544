/*
 * Holds the state shared by the ads parts behind one mutex: behaviour, presenter, random source
 * and the record of calls. Getters return copies, so callers work on a snapshot without holding
 * the lock. Answers go out through Deliver, which adds the configured delay and posts to the
 * callback thread.
 */
#include "sdk/AdsSdkCore.h"

#include <cstdio>

#include "sdk/HeadlessAdPresenter.h"

namespace sdk {

namespace {
const char* const kDomain = "ironfold.ads.standin";
}

// The seed is read from behaviour_, which works because behaviour_ is declared before random_. It
// is used only here: SetBehaviour with another seed does not restart the draws.
AdsSdkCore::AdsSdkCore(AdsBehaviour behaviour, std::shared_ptr<AdPresenter> presenter, SdkTiming timing)
    : behaviour_(std::move(behaviour)),
      presenter_(presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>()),
      random_(behaviour_.seed),
      thread_(timing) {}

AdsBehaviour AdsSdkCore::Behaviour() const {
  std::lock_guard lock(mutex_);
  return behaviour_;
}

void AdsSdkCore::SetBehaviour(AdsBehaviour behaviour) {
  std::lock_guard lock(mutex_);
  behaviour_ = std::move(behaviour);
}

std::shared_ptr<AdPresenter> AdsSdkCore::Presenter() const {
  std::lock_guard lock(mutex_);
  return presenter_;
}

void AdsSdkCore::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
  std::lock_guard lock(mutex_);
  // A null presenter brings back the headless one, so Presenter never returns null.
  presenter_ = presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>();
}

void AdsSdkCore::Deliver(std::function<void()> task, double extraSeconds) {
  // Behaviour takes and releases the lock itself, so the mutex is not held while posting. It is
  // not recursive, so Deliver must not be called with it held.
  double delay = Behaviour().callbackDelaySeconds + extraSeconds;
  thread_.Post(delay, std::move(task));
}

std::optional<AdError> AdsSdkCore::DecideLoad(const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  // Counted before any check, so refused and failed loads are included.
  ++loads_[adUnitId];
  ++totalLoads_;
  if (adUnitId.empty()) return AdError{1, "Invalid request: the ad unit id is empty.", kDomain};
  if (auto it = behaviour_.loadFailuresByUnit.find(adUnitId); it != behaviour_.loadFailuresByUnit.end() && it->second != 0) {
    // A count of 2 fails two loads, reaches 0 and then lets the fill draw decide; a negative count
    // is never lowered and fails each load. These early returns use up no draw.
    if (it->second > 0) --it->second;
    return AdError{0, "Internal error (injected).", kDomain};
  }
  double fill = behaviour_.fillRate;
  if (auto it = behaviour_.fillRateByUnit.find(adUnitId); it != behaviour_.fillRateByUnit.end()) fill = it->second;
  // Always draw, so one unit's rate does not shift the others' draws.
  double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  // The draw lies in [0, 1), so a rate of 1 always fills and a rate of 0 never does.
  if (!(draw < fill)) return AdError{3, "No fill.", kDomain};
  return std::nullopt;
}

std::string AdsSdkCore::NextResponseInfo() {
  std::lock_guard lock(mutex_);
  char text[64];
  // Numbers start at 000001. Even a 20-digit counter gives 60 characters, which fits the buffer
  // with its terminator.
  std::snprintf(text, sizeof text, "{ResponseId: standin-%06llu, Adapter: standin}",
                static_cast<unsigned long long>(++responses_));
  return text;
}

void AdsSdkCore::RecordShow(const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  // The most recent shows only: a soak shows ads for hours.
  if (shown_.size() >= kShowsKept) shown_.erase(shown_.begin(), shown_.begin() + kShowsKept / 2);
  shown_.push_back(adUnitId);
}

void AdsSdkCore::RecordConsentRequest(const ConsentRequest& request) {
  std::lock_guard lock(mutex_);
  ++consentRequests_;
  lastConsent_ = request;
}

void AdsSdkCore::RecordInitialize() {
  std::lock_guard lock(mutex_);
  ++initializeCount_;
}

int AdsSdkCore::LoadCount(const std::string& adUnitId) const {
  std::lock_guard lock(mutex_);
  // Uses find rather than indexing, so asking about an unknown unit adds no entry.
  auto it = loads_.find(adUnitId);
  return it == loads_.end() ? 0 : it->second;
}

int AdsSdkCore::TotalLoads() const {
  std::lock_guard lock(mutex_);
  return totalLoads_;
}

std::vector<std::string> AdsSdkCore::ShownUnits() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

int AdsSdkCore::InitializeCount() const {
  std::lock_guard lock(mutex_);
  return initializeCount_;
}

int AdsSdkCore::ConsentRequestCount() const {
  std::lock_guard lock(mutex_);
  return consentRequests_;
}

std::optional<ConsentRequest> AdsSdkCore::LastConsentRequest() const {
  std::lock_guard lock(mutex_);
  return lastConsent_;
}

}  // namespace sdk

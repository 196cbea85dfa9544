#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/AdError.h"
#include "sdk/AdPresenter.h"
#include "sdk/AdsBehaviour.h"
#include "sdk/CallbackThread.h"
#include "sdk/ConsentRequest.h"

namespace sdk {

// What the ads stand-in's parts share: the callback thread, the behaviour and the record of
// what was asked. Every member is safe to call from any thread.
class AdsSdkCore {
 public:
  AdsSdkCore(AdsBehaviour behaviour, std::shared_ptr<AdPresenter> presenter, SdkTiming timing = SdkTiming::WallClock);

  AdsBehaviour Behaviour() const;
  void SetBehaviour(AdsBehaviour behaviour);
  std::shared_ptr<AdPresenter> Presenter() const;
  void SetPresenter(std::shared_ptr<AdPresenter> presenter);

  // Delivers task on the callback thread after the callback delay plus extraSeconds (wall or
  // game seconds, as the thread counts them).
  void Deliver(std::function<void()> task, double extraSeconds = 0.0);
  CallbackThread& Thread() { return thread_; }

  // Decides a load now: injected failures first, then the unit's fill rate. Counts the load.
  std::optional<AdError> DecideLoad(const std::string& adUnitId);
  std::string NextResponseInfo();

  // Record, for tests and the headless report (ids stay in memory, never in a log).
  void RecordShow(const std::string& adUnitId);
  void RecordConsentRequest(const ConsentRequest& request);
  void RecordInitialize();
  int LoadCount(const std::string& adUnitId) const;
  int TotalLoads() const;
  std::vector<std::string> ShownUnits() const;
  int InitializeCount() const;
  int ConsentRequestCount() const;
  std::optional<ConsentRequest> LastConsentRequest() const;

 private:
  mutable std::mutex mutex_;
  AdsBehaviour behaviour_;
  std::shared_ptr<AdPresenter> presenter_;
  std::mt19937 random_;
  std::map<std::string, int> loads_;
  int totalLoads_ = 0;
  static constexpr std::size_t kShowsKept = 1024;
  std::vector<std::string> shown_;  // the most recent kShowsKept / 2 to kShowsKept shows
  int initializeCount_ = 0;
  int consentRequests_ = 0;
  std::optional<ConsentRequest> lastConsent_;
  std::uint64_t responses_ = 0;
  // Last member: stopped and joined first when the core goes.
  CallbackThread thread_;
};

}  // namespace sdk

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/AnalyticsSettings.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/BannerView.h"
#include "sdk/FullScreenAd.h"
#include "sdk/ProgressionStatus.h"

namespace sdk {

// Stand-in for the analytics SDK: progression and design events and ad revenue, written to a
// sink with a timestamp (a JSON-lines file in the data folder when the game runs) and echoed
// to the log when the settings ask. Events may be sent from any thread.
class AnalyticsSdk {
 public:
  using Timestamp = std::function<std::string()>;
  // Hands work to the thread that owns the game's state (its main-thread job queue).
  using Hop = std::function<void(std::function<void()>)>;

  AnalyticsSdk(AnalyticsSettings settings, std::shared_ptr<AnalyticsSink> sink, Timestamp now = nullptr);

  void Initialize();
  bool IsInitialized() const;

  void NewProgressionEvent(ProgressionStatus status, const std::string& text);
  void NewDesignEvent(const std::string& name);

  // Every paid event of the ad or banner view becomes an ad-revenue record. The ad-unit id is
  // accepted as the real SDK wants it, but never written anywhere. Paid events arrive on the
  // ads SDK's thread: with a hop the record is written (and echoed) wherever the hop runs it,
  // otherwise on that thread.
  void RegisterAdRevenue(FullScreenAd& ad, const std::string& adUnitId, Hop hop = {});
  void RegisterAdRevenue(BannerView& banner, const std::string& adUnitId, Hop hop = {});

  // UTC now as "2024-05-01T12:34:56.789Z".
  static std::string UtcNow();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;  // kept alive by revenue observers of ads that outlive us
};

}  // namespace sdk

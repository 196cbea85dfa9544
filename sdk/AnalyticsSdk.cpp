/*
 * Builds a record for each analytics event and sends it through one Write, which stamps it and
 * passes it to the sink and, if set, the log. Ad revenue arrives later through observers
 * registered on ads and banners, optionally carried to another thread by a hop.
 */
#include "sdk/AnalyticsSdk.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace sdk {

// Held by shared pointer because revenue observers keep it too: an ad may report revenue after the
// AnalyticsSdk object is gone.
struct AnalyticsSdk::Shared {
  AnalyticsSettings settings;
  std::shared_ptr<AnalyticsSink> sink;
  Timestamp now;
  std::atomic<bool> initialized{false};

  void Write(AnalyticsRecord record) {
    // The time is taken when the record is written, so for hopped revenue it is the moment the hop
    // runs the task, not the moment of payment.
    record.timestamp = now();
    if (sink) sink->Write(record);
    if (settings.echoToLog) engine::Log::Info("analytics: " + record.ToJsonLine());
  }
  // The format is kept as a bare pointer, so it must point to text that outlives the observer,
  // such as a literal.
  static std::function<void(const AdValue&)> RevenueObserver(std::shared_ptr<Shared> shared, const char* format,
                                                              Hop hop) {
    return [shared = std::move(shared), format, hop = std::move(hop)](const AdValue& value) {
      // Without a hop the record is written at once, on whichever thread reported the value.
      if (!hop) return shared->Revenue(format, value);
      // The value is copied into the task because the reference is only good for the duration of
      // this call, and the task may run later.
      hop([shared, format, value] { shared->Revenue(format, value); });
    };
  }
  void Revenue(const char* format, const AdValue& value) {
    AnalyticsRecord r;
    r.type = AnalyticsRecord::Type::AdRevenue;
    r.adFormat = format;
    r.valueMicros = value.valueMicros;
    r.currencyCode = value.currencyCode;
    Write(std::move(r));
  }
};

AnalyticsSdk::AnalyticsSdk(AnalyticsSettings settings, std::shared_ptr<AnalyticsSink> sink, Timestamp now)
    : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
  shared_->sink = std::move(sink);
  shared_->now = now ? std::move(now) : Timestamp(&AnalyticsSdk::UtcNow);
}

void AnalyticsSdk::Initialize() {
  // The atomic exchange lets exactly one caller through, even when several arrive together, so the
  // initialize record is written once. The event methods do not check this flag.
  if (shared_->initialized.exchange(true)) return;
  if (shared_->settings.gameKey.empty() || shared_->settings.secretKey.empty()) {
    engine::Log::Warning("analytics: keys are missing from the settings; events stay local");
  }
  AnalyticsRecord r;
  r.type = AnalyticsRecord::Type::Initialize;
  shared_->Write(std::move(r));
}

bool AnalyticsSdk::IsInitialized() const { return shared_->initialized.load(); }

void AnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& text) {
  AnalyticsRecord r;
  r.type = AnalyticsRecord::Type::Progression;
  r.status = ToString(status);
  r.event = text;
  shared_->Write(std::move(r));
}

void AnalyticsSdk::NewDesignEvent(const std::string& name) {
  AnalyticsRecord r;
  r.type = AnalyticsRecord::Type::Design;
  r.event = name;
  shared_->Write(std::move(r));
}

void AnalyticsSdk::RegisterAdRevenue(FullScreenAd& ad, const std::string& /*adUnitId*/, Hop hop) {
  ad.AddRevenueObserver(Shared::RevenueObserver(shared_, ToString(ad.Kind()), std::move(hop)));
}

void AnalyticsSdk::RegisterAdRevenue(BannerView& banner, const std::string& /*adUnitId*/, Hop hop) {
  banner.AddRevenueObserver(Shared::RevenueObserver(shared_, "banner", std::move(hop)));
}

std::string AnalyticsSdk::UtcNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  // Keeps only the part below a second: 1234567 ms since the epoch gives 567.
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // Fills the caller's own tm, where plain gmtime would share a static one between threads.
  gmtime_r(&seconds, &utc);
  char text[96];  // roomy: the compiler cannot bound the tm fields
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace sdk

#pragma once
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sdk/AnalyticsSink.h"

namespace sdk {

// Keeps every record in memory, for tests and the headless report.
class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void Write(const AnalyticsRecord& record) override {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
    writers_.insert(std::this_thread::get_id());
  }
  // The threads that wrote records.
  std::set<std::thread::id> WriterThreads() const {
    std::lock_guard lock(mutex_);
    return writers_;
  }
  std::vector<AnalyticsRecord> Records() const {
    std::lock_guard lock(mutex_);
    return records_;
  }
  // The event texts of one type, in order.
  std::vector<std::string> Events(AnalyticsRecord::Type type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& r : records_) {
      if (r.type == type) out.push_back(r.event);
    }
    return out;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<AnalyticsRecord> records_;
  std::set<std::thread::id> writers_;
};

}  // namespace sdk

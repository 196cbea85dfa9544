#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "sdk/AnalyticsSink.h"

namespace sdk {

// Appends one JSON line per record to a file (analytics.jsonl in the data folder). Each line
// is flushed as it is written, so a crash loses at most the line being written.
class JsonlFileSink final : public AnalyticsSink {
 public:
  explicit JsonlFileSink(std::filesystem::path path);
  ~JsonlFileSink() override;
  JsonlFileSink(const JsonlFileSink&) = delete;
  JsonlFileSink& operator=(const JsonlFileSink&) = delete;

  void Write(const AnalyticsRecord& record) override;
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

}  // namespace sdk

#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "sdk/AnalyticsSink.h"

namespace sdk {

// Appends one JSON line per record to a file (analytics.jsonl in the data folder). Each line
// is flushed as it is written, so a crash loses at most the line being written.
//
// The file never grows past maxBytes: the line that would pass it starts a new file, and the
// full one is kept as "<name>.1" (replacing the one before). When writing fails (a full disk)
// the record is dropped and one warning says so; the next failure after a good write warns
// again.
class JsonlFileSink final : public AnalyticsSink {
 public:
  static constexpr long long kDefaultMaxBytes = 4 * 1024 * 1024;

  explicit JsonlFileSink(std::filesystem::path path, long long maxBytes = kDefaultMaxBytes);
  ~JsonlFileSink() override;
  JsonlFileSink(const JsonlFileSink&) = delete;
  JsonlFileSink& operator=(const JsonlFileSink&) = delete;

  void Write(const AnalyticsRecord& record) override;
  bool IsOpen() const;
  // Where the full file goes when a new one starts.
  std::filesystem::path PreviousPath() const;

 private:
  // Both with the mutex held; false, with why, when it did not work.
  bool Rotate(std::string& why);
  bool Append(const std::string& line, std::string& why);

  const std::filesystem::path path_;
  const long long maxBytes_;
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  long long size_ = 0;
  bool failing_ = false;
};

}  // namespace sdk

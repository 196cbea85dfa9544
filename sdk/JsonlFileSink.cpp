/*
 * Appends analytics records to a file as lines of JSON and moves the file aside when the next line
 * would pass the limit. The constructor opens the file and measures what it already holds. Write
 * then works under one mutex, calling Rotate first when needed and Append after it. The running
 * size decides when to rotate, and a failure flag keeps a run of failures to one warning.
 */
#include "sdk/JsonlFileSink.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace sdk {

JsonlFileSink::JsonlFileSink(std::filesystem::path path, long long maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes > 0 ? maxBytes : kDefaultMaxBytes) {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  file_ = std::fopen(path_.c_str(), "ab");
  if (file_ == nullptr) {
    engine::Log::Warning("analytics: cannot open the events file; events are dropped");
    return;
  }
  // Append mode keeps lines from earlier runs, so they count towards the limit.
  const auto size = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : static_cast<long long>(size);
}

JsonlFileSink::~JsonlFileSink() {
  if (file_ != nullptr) std::fclose(file_);
}

bool JsonlFileSink::IsOpen() const {
  std::lock_guard lock(mutex_);
  return file_ != nullptr;
}

std::filesystem::path JsonlFileSink::PreviousPath() const {
  std::filesystem::path previous = path_;
  previous += ".1";
  return previous;
}

bool JsonlFileSink::Rotate(std::string& why) {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(path_, PreviousPath(), ec);
  if (ec) why = "cannot keep the previous events file: " + ec.message();
  // Appending again either way: on a failed rename the old file goes on growing rather than
  // being lost.
  file_ = std::fopen(path_.c_str(), "ab");
  if (file_ == nullptr) {
    why = std::string("cannot start a new events file: ") + std::strerror(errno);
    return false;
  }
  size_ = ec ? size_ : 0;
  return !ec;
}

bool JsonlFileSink::Append(const std::string& line, std::string& why) {
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
  const bool flushed = std::fflush(file_) == 0;
  if (written && flushed) {
    size_ += static_cast<long long>(line.size());
    return true;
  }
  why = std::strerror(errno);
  std::clearerr(file_);
  return false;
}

void JsonlFileSink::Write(const AnalyticsRecord& record) {
  std::string line = record.ToJsonLine();
  line.push_back('\n');
  std::string why;
  bool ok = true;
  {
    std::lock_guard lock(mutex_);
    if (file_ == nullptr) return;  // said once when opening failed
    // A file counted as empty is not rotated, so a line longer than the limit still gets written.
    // With a limit of 4096 and 4000 bytes used, a 96-byte line fits and a 97-byte one rotates.
    if (size_ > 0 && size_ + static_cast<long long>(line.size()) > maxBytes_) ok = Rotate(why);
    // Rotate can fail yet leave the file open, so the line is still appended; the trailing ok
    // keeps that failure for the warning.
    if (file_ != nullptr) ok = Append(line, why) && ok;
    if (ok) {
      failing_ = false;
      return;
    }
    if (failing_) return;  // said already
    failing_ = true;
  }
  // Outside the lock: a log sink may take its time.
  engine::Log::Warning("analytics: cannot write the events file (" + why + "); events are dropped until it works again");
}

}  // namespace sdk

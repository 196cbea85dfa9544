#include "sdk/JsonlFileSink.h"

#include "engine/core/Log.h"

namespace sdk {

JsonlFileSink::JsonlFileSink(std::filesystem::path path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  file_ = std::fopen(path.c_str(), "ab");
  if (file_ == nullptr) engine::Log::Warning("analytics: cannot open the events file; events are dropped");
}

JsonlFileSink::~JsonlFileSink() {
  if (file_ != nullptr) std::fclose(file_);
}

void JsonlFileSink::Write(const AnalyticsRecord& record) {
  std::string line = record.ToJsonLine();
  line.push_back('\n');
  std::lock_guard lock(mutex_);
  if (file_ == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

}  // namespace sdk

#pragma once
#include "sdk/AnalyticsRecord.h"

namespace sdk {

// Where analytics records go. Write may be called from any thread.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Write(const AnalyticsRecord& record) = 0;
};

}  // namespace sdk

#pragma once
#include <functional>
#include <mutex>
#include <optional>

#include "sdk/AppInstance.h"
#include "sdk/AppPlatformSettings.h"
#include "sdk/CallbackThread.h"
#include "sdk/DependencyStatus.h"

namespace sdk {

// Stand-in for the app platform SDK: answers the dependency check later, on its own thread,
// with "available" or the failure the settings name, after wall or game seconds.
class AppPlatformSdk {
 public:
  explicit AppPlatformSdk(AppPlatformSettings settings = {}, SdkTiming timing = SdkTiming::WallClock);
  ~AppPlatformSdk();

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Valid only after an "available" answer.
  AppInstance DefaultInstance() const;

  // Game clock: the clock is now at `seconds`; returns once an answer due by then is delivered.
  void AdvanceTo(double seconds) { thread_.AdvanceTo(seconds); }
  void WaitIdle() { thread_.WaitIdle(); }
  void WaitForDue() { thread_.WaitForDue(); }
  int CheckCount() const;

 private:
  AppPlatformSettings settings_;
  mutable std::mutex mutex_;
  std::optional<DependencyStatus> answered_;
  int checks_ = 0;
  CallbackThread thread_;  // last: joined before the rest goes
};

}  // namespace sdk

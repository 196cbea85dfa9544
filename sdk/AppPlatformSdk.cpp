/*
 * Answers the dependency check with the status parsed from the settings, posted to the callback
 * thread, which stores it under the mutex before calling back.
 */
#include "sdk/AppPlatformSdk.h"

namespace sdk {

AppPlatformSdk::AppPlatformSdk(AppPlatformSettings settings, SdkTiming timing)
    : settings_(std::move(settings)), thread_(timing) {}

AppPlatformSdk::~AppPlatformSdk() { thread_.Stop(); }

void AppPlatformSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // An unknown spelling in the settings is an error answer, not a silent success.
  DependencyStatus status = ParseDependencyStatus(settings_.dependencyStatus).value_or(DependencyStatus::Error);
  {
    std::lock_guard lock(mutex_);
    ++checks_;
  }
  thread_.Post(settings_.answerDelaySeconds, [this, status, done = std::move(done)] {
    {
      // Stored before done runs, so DefaultInstance called from inside the callback already sees
      // this answer.
      std::lock_guard lock(mutex_);
      answered_ = status;
    }
    if (done) done(status);
  });
}

AppInstance AppPlatformSdk::DefaultInstance() const {
  std::lock_guard lock(mutex_);
  // An empty optional also differs from Available, so before any answer the instance is invalid.
  if (answered_ != DependencyStatus::Available) return AppInstance{};
  return AppInstance{"default", true};
}

int AppPlatformSdk::CheckCount() const {
  std::lock_guard lock(mutex_);
  return checks_;
}

}  // namespace sdk

/*
 * Runs the dependency check once per configured status and compares the answer, the thread it
 * arrives on and the validity of the default instance.
 */
#include "sdk/AppPlatformSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(AppPlatformSdk, AnswersLaterOnItsOwnThreadWithTheConfiguredStatus) {
  struct Case {
    const char* setting;
    sdk::DependencyStatus expected;
  };
  const Case cases[] = {{"available", sdk::DependencyStatus::Available},
                        {"missing", sdk::DependencyStatus::Missing},
                        {"nonsense", sdk::DependencyStatus::Error}};
  for (const Case& c : cases) {
    sdk::AppPlatformSettings settings;
    settings.dependencyStatus = c.setting;
    settings.answerDelaySeconds = 0.0;
    sdk::AppPlatformSdk platform(settings);
    // Atomic because the callback writes these from another thread while the test thread reads
    // them.
    std::atomic<int> answer{-1};
    std::atomic<bool> offCaller{false};
    auto caller = std::this_thread::get_id();
    platform.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) {
      offCaller = std::this_thread::get_id() != caller;
      answer = static_cast<int>(s);
    });
    // The callback holds references to locals of this loop pass, so it has to finish before they
    // are read or go out of scope.
    platform.WaitIdle();
    EXPECT_EQ(answer.load(), static_cast<int>(c.expected)) << c.setting;
    EXPECT_TRUE(offCaller);
    EXPECT_EQ(platform.DefaultInstance().valid, c.expected == sdk::DependencyStatus::Available);
  }
}

}  // namespace

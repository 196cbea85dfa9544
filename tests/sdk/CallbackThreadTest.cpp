#include "sdk/CallbackThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/TestContext.h"

namespace {

TEST(CallbackThread, RunsTasksOffTheCallerInDueThenPostingOrder) {
  sdk::CallbackThread thread;
  std::mutex m;
  std::vector<int> order;
  std::atomic<bool> offCaller{true};
  auto caller = std::this_thread::get_id();
  auto record = [&](int v) {
    return [&, v] {
      if (std::this_thread::get_id() == caller) offCaller = false;
      std::lock_guard lock(m);
      order.push_back(v);
    };
  };
  thread.Post(0.03, record(3));
  thread.Post(0.0, record(1));
  thread.Post(0.0, record(2));
  thread.WaitIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(offCaller);
}

TEST(CallbackThread, WaitForDueLeavesLaterTasksPendingAndStopDropsThem) {
  sdk::CallbackThread thread;
  std::atomic<int> ran{0};
  thread.Post(0.0, [&] {
    ++ran;
    // A task posting a task: still delivered before WaitForDue returns.
    thread.Post(0.0, [&] { ++ran; });
  });
  thread.Post(60.0, [&] { ran += 100; });
  thread.WaitForDue();
  EXPECT_EQ(ran.load(), 2);
  thread.Stop();
  thread.Post(0.0, [&] { ran += 1000; });  // dropped after stop
  EXPECT_EQ(ran.load(), 2);
}

TEST(CallbackThread, ATaskThatThrowsDoesNotEndDelivery) {
  testing_support::TestContext ctx;  // captures the log
  sdk::CallbackThread thread;
  std::atomic<int> ran{0};
  thread.Post(0.0, [] { throw std::runtime_error("boom"); });
  thread.Post(0.0, [&] { ++ran; });
  thread.WaitIdle();
  EXPECT_EQ(ran.load(), 1);
  EXPECT_TRUE(ctx.Logged("sdk callback failed: boom"));
}

}  // namespace

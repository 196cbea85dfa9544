#include "sdk/CallbackThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

// On the game clock wall time changes nothing: a task runs inside the AdvanceTo that reaches
// its due time, and a task posted between two frames waits for the next one even when due.
TEST(CallbackThread, OnTheGameClockTasksRunInsideTheAdvanceThatReachesThem) {
  sdk::CallbackThread thread(sdk::SdkTiming::GameClock);
  std::mutex m;
  std::vector<int> order;
  auto record = [&](int v) {
    return [&, v] {
      std::lock_guard lock(m);
      order.push_back(v);
    };
  };
  auto seen = [&] {
    std::lock_guard lock(m);
    return order;
  };
  thread.Post(0.05, record(2));
  thread.Post(0.01, record(1));
  thread.Post(2.0, [&] {
    record(3)();
    thread.Post(0.0, record(4));  // due at once: delivered in the same advance
    thread.Post(0.5, record(5));  // half a second of game clock later
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(seen().empty()) << "wall time is not the clock";
  thread.AdvanceTo(0.05);
  EXPECT_EQ(seen(), (std::vector<int>{1, 2}));
  thread.Post(0.0, record(6));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(seen(), (std::vector<int>{1, 2})) << "posted between frames: waits for the next advance";
  thread.AdvanceTo(0.01);  // the clock never goes back
  EXPECT_EQ(seen(), (std::vector<int>{1, 2, 6}));
  thread.AdvanceTo(2.0);
  EXPECT_EQ(seen(), (std::vector<int>{1, 2, 6, 3, 4}));
  thread.AdvanceTo(2.49);
  EXPECT_EQ(seen().size(), 5u);
  thread.AdvanceTo(2.5);
  EXPECT_EQ(seen(), (std::vector<int>{1, 2, 6, 3, 4, 5}));
}

TEST(CallbackThread, ATaskThatThrowsDoesNotEndDelivery) {
  testing_support::TestContext ctx;  // captures the log
  sdk::CallbackThread thread;
  std::atomic<int> ran{0};
  thread.Post(0.0, [] { throw std::runtime_error("boom"); });
  thread.Post(0.0, [&] { ++ran; });
  thread.WaitIdle();
  EXPECT_EQ(ran.load(), 1);
  // Said on stderr: the game's log belongs to the main thread.
  EXPECT_FALSE(ctx.Logged("boom"));
}

}  // namespace

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/BasicJobQueue.h"
#include "engine/core/LaneJobQueue.h"
#include "engine/core/MainThreadQueue.h"

namespace {

// Both queues under both locks the game weighs against each other.
class TestSpinLock {
 public:
  void lock() {
    while (flag_.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { flag_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> flag_{false};
};

template <typename Queue>
class JobQueueTest : public testing::Test {};
using Queues = testing::Types<engine::BasicJobQueue<std::mutex>, engine::BasicJobQueue<TestSpinLock>,
                              engine::LaneJobQueue<std::mutex>, engine::LaneJobQueue<TestSpinLock>>;
TYPED_TEST_SUITE(JobQueueTest, Queues);

// Producers add while the consumer drains batch after batch: every job runs once, each
// producer's in the order it added them.
TYPED_TEST(JobQueueTest, ManyProducersEveryJobOnceInOrderPerProducer) {
  constexpr int kProducers = 6;
  constexpr int kEach = 20'000;
  TypeParam queue;
  std::vector<std::vector<int>> seen(kProducers);  // written by the draining thread only
  std::atomic<int> done{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) queue.Push([&seen, p, i] { seen[p].push_back(i); });
      done.fetch_add(1);
    });
  }
  auto run = [](std::function<void()>& job) { job(); };
  while (done.load() < kProducers) queue.Drain(run);
  for (auto& t : producers) t.join();
  queue.Drain(run);
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kEach)) << "producer " << p;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
  EXPECT_EQ(queue.Size(), 0u);
}

// A job that adds jobs, or drains the queue itself, and a job that throws: nothing is lost
// or run twice, and the order holds.
TYPED_TEST(JobQueueTest, JobsAddedOrDrainedFromAJobAndAThrowingJob) {
  TypeParam queue;
  std::vector<std::string> ran;
  auto run = [](std::function<void()>& job) { job(); };
  queue.Push([&] {
    ran.push_back("a");
    queue.Push([&] { ran.push_back("added by a"); });
  });
  queue.Push([&] {
    ran.push_back("b drains");
    queue.Drain(run);  // runs "added by a" now
  });
  queue.Push([&] { throw std::runtime_error("broken"); });
  queue.Push([&] { ran.push_back("after the throw"); });
  EXPECT_THROW(queue.Drain(run), std::runtime_error);
  EXPECT_EQ(queue.Size(), 1u) << "the job after the throwing one waits";
  EXPECT_EQ(queue.Drain(run), 1u);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b drains", "added by a", "after the throw"}));
}

// A job added after another thread's add returned runs after that thread's job, even though
// each thread adds into its own lane; lanes of threads that ended are let go once empty.
TEST(LaneJobQueue, OrderAcrossThreadsFollowsTheAddsAndEndedThreadsLanesGo) {
  engine::LaneJobQueue<std::mutex> queue;
  std::vector<int> ran;
  constexpr int kThreads = 5;
  for (int t = 0; t < kThreads; ++t) {
    std::thread([&, t] { queue.Push([&ran, t] { ran.push_back(t); }); }).join();  // one after another
  }
  queue.Push([&] { ran.push_back(kThreads); });
  EXPECT_EQ(queue.LaneCount(), static_cast<std::size_t>(kThreads + 1));
  auto run = [](std::function<void()>& job) { job(); };
  EXPECT_EQ(queue.Drain(run), static_cast<std::size_t>(kThreads + 1));
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(queue.LaneCount(), 1u) << "only this thread's lane stays";
  queue.Push([&] { ran.push_back(6); });
  EXPECT_EQ(queue.Drain(run), 1u);
  EXPECT_EQ(ran.back(), 6);
}

TEST(MainThreadQueue, RunsPostedJobsInOrderIncludingOnesPostedWhileDraining) {
  engine::MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
  });
  queue.Post([&] { ran.push_back(2); });
  queue.Post(nullptr);  // nothing to run
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Size(), 0u);
}

}  // namespace

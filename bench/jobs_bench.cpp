// The main-thread job queue by wall clock: producers (1, then 8) each add 1,000,000 jobs as
// fast as they can while a main thread drains the queue 60 times a second. The rate is all
// adds over the wall time from the start signal to the last add; every job must run, each
// producer's in the order it added them. Compares a plain mutex with the spin lock, on the
// one shared list (batch swap, and one pop per job as it was) and on a lane per adding thread,
// which the game's worker uses.
// Goal: 8 producers >= 5 M adds/s.
//   bench_jobs_bench [adds per producer]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/BasicJobQueue.h"
#include "engine/core/LaneJobQueue.h"
#include "engine/core/MainThreadQueue.h"
#include "game/services/MainThreadWorker.h"
#include "game/services/SpinLock.h"

namespace {

using Clock = std::chrono::steady_clock;
using Job = std::function<void()>;

// Run on the draining thread only, so plain fields do.
struct Check {
  std::vector<long> next;
  long ran = 0;
  long outOfOrder = 0;
  void Seen(int producer, long seq) {
    if (seq != next[static_cast<std::size_t>(producer)]) ++outOfOrder;
    next[static_cast<std::size_t>(producer)] = seq + 1;
    ++ran;
  }
};
Check g_check;

// The queue as it was: one pop per job under the lock.
template <typename Lock>
class PopEachQueue {
 public:
  void Push(Job&& job) {
    std::lock_guard guard(lock_);
    jobs_.push_back(std::move(job));
  }
  template <typename Run>
  std::size_t Drain(Run&& run) {
    std::size_t ran = 0;
    for (;;) {
      Job job;
      {
        std::lock_guard guard(lock_);
        if (jobs_.empty()) return ran;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      run(job);
      ++ran;
    }
  }

 private:
  Lock lock_;
  std::deque<Job> jobs_;
};

struct Result {
  double addsPerSecond = 0.0;
  double allRunMs = 0.0;
  bool allRan = false;
  bool inOrder = false;
};

template <typename Add, typename Drain>
Result Measure(int producers, long perProducer, Add add, Drain drain) {
  g_check = Check{};
  g_check.next.assign(static_cast<std::size_t>(producers), 0);
  std::atomic<bool> go{false};
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < producers; ++p) {
    threads.emplace_back([&, p] {
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      for (long i = 0; i < perProducer; ++i) {
        add([p, i] { g_check.Seen(p, i); });
      }
      done.fetch_add(1, std::memory_order_acq_rel);
    });
  }
  // This thread is the main thread: a drain, then sleep to the next 60 Hz tick.
  const auto frame = std::chrono::microseconds(16'667);
  const auto start = Clock::now();
  go.store(true, std::memory_order_release);
  Clock::time_point addsEnd{};
  auto tick = start;
  for (;;) {
    drain();
    const bool finished = done.load(std::memory_order_acquire) == producers;
    if (finished && addsEnd == Clock::time_point{}) addsEnd = Clock::now();
    if (finished) break;
    tick += frame;
    std::this_thread::sleep_until(tick);
  }
  for (auto& t : threads) t.join();
  drain();  // what was added after the last look
  const auto end = Clock::now();
  const long total = static_cast<long>(producers) * perProducer;
  Result r;
  // The last producer finished between the previous drain and the one that saw it: its end
  // is no later than the moment this thread saw it.
  r.addsPerSecond = static_cast<double>(total) / std::chrono::duration<double>(addsEnd - start).count();
  r.allRunMs = std::chrono::duration<double, std::milli>(end - start).count();
  r.allRan = g_check.ran == total;
  r.inOrder = g_check.outOfOrder == 0;
  return r;
}

void Print(const char* queue, int producers, long perProducer, const Result& r) {
  std::printf("jobs queue=%-22s producers=%d adds=%ld wall_adds_per_s=%.2fM all_run_ms=%.0f every_job_ran=%s in_order=%s\n",
              queue, producers, perProducer * producers, r.addsPerSecond / 1e6, r.allRunMs, r.allRan ? "yes" : "NO",
              r.inOrder ? "yes" : "NO");
  std::fflush(stdout);
}

template <typename Queue>
void Case(const char* name, int producers, long perProducer) {
  Queue queue;
  const Result r = Measure(
      producers, perProducer, [&](Job&& job) { queue.Push(std::move(job)); },
      [&] { queue.Drain([](Job& job) { job(); }); });
  Print(name, producers, perProducer, r);
}

}  // namespace

int main(int argc, char** argv) {
  const long perProducer = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  for (int producers : {1, 8}) {
    Case<PopEachQueue<game::SpinLock>>("pop-each+spinlock", producers, perProducer);
    Case<PopEachQueue<std::mutex>>("pop-each+mutex", producers, perProducer);
    Case<engine::BasicJobQueue<game::SpinLock>>("batch+spinlock", producers, perProducer);
    Case<engine::BasicJobQueue<std::mutex>>("batch+mutex", producers, perProducer);
    Case<engine::LaneJobQueue<game::SpinLock>>("lanes+spinlock", producers, perProducer);
    {
      engine::MainThreadQueue engineQueue;
      const Result r = Measure(
          producers, perProducer, [&](Job&& job) { engineQueue.Post(std::move(job)); }, [&] { engineQueue.Drain(); });
      Print("engine-main-thread", producers, perProducer, r);
    }
    game::MainThreadWorker::ResetForTests();
    const Result r = Measure(
        producers, perProducer, [](Job&& job) { game::MainThreadWorker::AddJob(std::move(job)); },
        [] { game::MainThreadWorker::RunJobs(); });
    Print("game-worker (shipped)", producers, perProducer, r);
  }
  return 0;
}

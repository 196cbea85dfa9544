// The main-thread job queue: adds from many threads at once while the main thread drains, and
// one frame's drain. Goals: over 5 million adds a second from 8 threads; 10,000 jobs drained
// in under 1 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/services/MainThreadWorker.h"

namespace {

using game::MainThreadWorker;

std::atomic<long> g_ran{0};

// Small enough to sit inside the job's own storage, like the SDK callbacks' captures.
void AddOne() {
  MainThreadWorker::AddJob([] { g_ran.fetch_add(1, std::memory_order_relaxed); });
}

// Stands in for the frame loop: drains the queue once a frame, 60 frames a second.
class Drainer {
 public:
  Drainer() : thread_([this] {
      while (!stop_.load()) {
        MainThreadWorker::RunJobs();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
      MainThreadWorker::RunJobs();
    }) {}
  ~Drainer() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::unique_ptr<Drainer> g_drainer;

void BM_AddJob(benchmark::State& state) {
  if (state.thread_index() == 0) {
    MainThreadWorker::ResetForTests();
    g_drainer = std::make_unique<Drainer>();
  }
  for (auto _ : state) AddOne();
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) g_drainer.reset();
}
BENCHMARK(BM_AddJob)->Threads(1)->Threads(8)->UseRealTime();

void BM_DrainFrame(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  MainThreadWorker::ResetForTests();
  for (auto _ : state) {
    for (int i = 0; i < jobs; ++i) AddOne();
    auto start = std::chrono::steady_clock::now();
    std::size_t ran = MainThreadWorker::RunJobs();
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ran);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetItemsProcessed(state.iterations() * jobs);
}
BENCHMARK(BM_DrainFrame)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

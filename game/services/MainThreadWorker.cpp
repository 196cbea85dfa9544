#include "game/services/MainThreadWorker.h"

#include <exception>

#include "engine/core/BasicJobQueue.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/services/SpinLock.h"

namespace game {

namespace {

// First in, first out. Contended by every SDK thread for one push at a time; the main thread
// takes a whole batch per lock. Measured by wall clock in bench/jobs_bench.cpp with 8
// producers on the same queue: the spin lock keeps 18-23 M adds/s where a mutex gives 13-16
// M/s, as it puts adders to sleep and wakes them.
using JobQueue = engine::BasicJobQueue<SpinLock>;

JobQueue& Jobs() {
  static JobQueue queue;  // exists before any worker, so early callbacks are kept
  return queue;
}

}  // namespace

engine::Handle<MainThreadWorker> MainThreadWorker::wkr;

void MainThreadWorker::AddJob(std::function<void()> newJob) {
  if (!newJob) return;
  Jobs().Push(std::move(newJob));
}

std::size_t MainThreadWorker::RunJobs() {
  // Jobs run outside the lock: a job may add jobs, which run in this same drain.
  return Jobs().Drain([](std::function<void()>& job) {
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("MainThreadWorker job failed: ") + e.what());
    }
  });
}

std::size_t MainThreadWorker::PendingJobs() {
  return Jobs().Size();
}

void MainThreadWorker::ResetForTests() {
  wkr.Reset();
  Jobs().TakeAll();  // dropped here, outside the lock
}

void MainThreadWorker::OnCreate() {
  if (MainThreadWorker* current = wkr.Get(); current != nullptr && current != this) {
    // One worker for the run: a copy in a reloaded scene goes before doing anything.
    engine::Destroy(this);
    return;
  }
  wkr = this;
  engine::SurviveLoads(Owner());
}

void MainThreadWorker::OnFrame() {
  if (wkr.Get() != this) return;
  RunJobs();
}

}  // namespace game

#include "game/services/MainThreadWorker.h"

#include <exception>

#include "engine/core/LaneJobQueue.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/services/SpinLock.h"

namespace game {

namespace {

// First in, first out. Every SDK thread adds at once; the main thread takes whole batches. One
// shared list under one lock held 8 adding threads to 4-5 M adds/s by wall clock
// (bench/jobs_bench.cpp), so each thread adds into a lane of its own, which its thread and the
// drain alone touch: a spin lock is cheapest for that.
using JobQueue = engine::LaneJobQueue<SpinLock>;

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

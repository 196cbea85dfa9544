#include "game/services/MainThreadWorker.h"

#include <exception>
#include <mutex>
#include <deque>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/services/SpinLock.h"

namespace game {

namespace {

// First in, first out. The lock is held for one push or one pop, never while a job runs.
class JobQueue {
 public:
  void Push(std::function<void()>&& job) {
    std::lock_guard lock(lock_);
    jobs_.push_back(std::move(job));
  }
  bool Pop(std::function<void()>& out) {
    std::lock_guard lock(lock_);
    if (jobs_.empty()) return false;
    out = std::move(jobs_.front());
    jobs_.pop_front();
    return true;
  }
  std::size_t Size() {
    std::lock_guard lock(lock_);
    return jobs_.size();
  }
  // Hands the pending jobs to the caller, to be destroyed outside the lock.
  std::deque<std::function<void()>> TakeAll() {
    std::deque<std::function<void()>> taken;
    std::lock_guard lock(lock_);
    taken.swap(jobs_);
    return taken;
  }

 private:
  // Contended by every SDK thread for a few instructions at a time: a spin lock beats a
  // sleeping mutex there (measured in bench/jobs_bench.cpp).
  SpinLock lock_;
  std::deque<std::function<void()>> jobs_;
};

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
  JobQueue& q = Jobs();
  std::size_t ran = 0;
  for (;;) {
    // One job at a time under the lock, run outside it: a job may add jobs, which run in
    // this same drain.
    std::function<void()> job;
    if (!q.Pop(job)) return ran;
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("MainThreadWorker job failed: ") + e.what());
    }
    ++ran;
  }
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

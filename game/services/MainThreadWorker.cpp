#include "game/services/MainThreadWorker.h"

#include <deque>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace game {

namespace {

struct JobQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> jobs;
};

JobQueue& Jobs() {
  static JobQueue queue;  // exists before any worker, so early callbacks are kept
  return queue;
}

}  // namespace

engine::Handle<MainThreadWorker> MainThreadWorker::wkr;

void MainThreadWorker::AddJob(std::function<void()> newJob) {
  if (!newJob) return;
  JobQueue& q = Jobs();
  std::lock_guard lock(q.mutex);
  q.jobs.push_back(std::move(newJob));
}

std::size_t MainThreadWorker::RunJobs() {
  JobQueue& q = Jobs();
  std::size_t ran = 0;
  for (;;) {
    std::function<void()> job;
    {
      // One job at a time under the lock, run outside it: a job may add jobs.
      std::lock_guard lock(q.mutex);
      if (q.jobs.empty()) return ran;
      job = std::move(q.jobs.front());
      q.jobs.pop_front();
    }
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("MainThreadWorker job failed: ") + e.what());
    }
    ++ran;
  }
}

std::size_t MainThreadWorker::PendingJobs() {
  JobQueue& q = Jobs();
  std::lock_guard lock(q.mutex);
  return q.jobs.size();
}

void MainThreadWorker::ResetForTests() {
  wkr.Reset();
  std::deque<std::function<void()>> dropped;
  {
    JobQueue& q = Jobs();
    std::lock_guard lock(q.mutex);
    dropped.swap(q.jobs);
  }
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

#pragma once
#include <cstddef>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// The main-thread job queue. SDK callbacks arrive on other threads and do nothing but
// AddJob; the worker runs the jobs in order on the main thread every frame. The queue is
// static, so jobs are accepted before any worker exists and wait for one.
class MainThreadWorker : public engine::Component {
 public:
  // The worker in use; empty until one is created (or once it is destroyed).
  static engine::Handle<MainThreadWorker> wkr;

  // Appends a job. Callable from any thread.
  static void AddJob(std::function<void()> newJob);
  // Appends a job that runs only if owner still exists when its turn comes.
  template <typename T, typename Fn>
  static void AddJob(engine::Handle<T> owner, Fn&& job) {
    AddJob([owner, job = std::forward<Fn>(job)]() mutable {
      if (T* target = owner.Get()) job(*target);
    });
  }

  // Main thread: runs jobs until the queue is empty, jobs added meanwhile included. A job
  // that fails a check ends alone, with one log line. Returns how many ran.
  static std::size_t RunJobs();
  static std::size_t PendingJobs();
  // Tests: forget the worker and drop pending jobs.
  static void ResetForTests();

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game

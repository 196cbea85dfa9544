#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Jobs posted from any thread, run on the main thread once per frame. One job is taken at a
// time under the lock and run outside it; jobs posted while draining run in the same drain.
class MainThreadQueue {
 public:
  void Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  std::size_t Drain() {
    std::size_t ran = 0;
    for (;;) {
      std::function<void()> job;
      {
        std::lock_guard lock(mutex_);
        if (jobs_.empty()) return ran;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
      ++ran;
    }
  }
  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
};

}  // namespace engine

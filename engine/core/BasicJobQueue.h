#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Jobs added from any thread and run in order by one thread. An add holds the lock for one
// push into a vector that keeps its room from frame to frame; a drain swaps the whole batch
// out under the lock and runs it outside, so the runner takes the lock once per batch instead
// of once per job. Jobs added while a batch runs form the next batch of the same drain.
template <typename Lock>
class BasicJobQueue {
 public:
  using Job = std::function<void()>;

  void Push(Job&& job) {
    std::lock_guard guard(lock_);
    pending_.push_back(std::move(job));
  }

  // Runs every job through `run(job)`, the ones added meanwhile included; returns how many.
  // If `run` throws, the jobs after that one stay queued, in order, for the next drain.
  template <typename Run>
  std::size_t Drain(Run&& run) {
    std::size_t ran = 0;
    std::vector<Job> batch;  // local, so a job may drain again without pulling it from under us
    for (;;) {
      {
        std::lock_guard guard(lock_);
        if (pending_.empty()) break;
        batch.swap(pending_);
        pending_.swap(spare_);  // adds go on into a vector that already has room
      }
      for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
          run(batch[i]);
        } catch (...) {
          PutBack(batch, i + 1);
          throw;
        }
        ++ran;
      }
      batch.clear();  // the jobs' captures go outside the lock
    }
    std::lock_guard guard(lock_);
    if (spare_.capacity() < batch.capacity()) spare_.swap(batch);
    return ran;
  }

  std::size_t Size() const {
    std::lock_guard guard(lock_);
    return pending_.size();
  }

  // Hands the pending jobs to the caller, to be destroyed outside the lock.
  std::vector<Job> TakeAll() {
    std::vector<Job> taken;
    std::lock_guard guard(lock_);
    taken.swap(pending_);
    return taken;
  }

 private:
  void PutBack(std::vector<Job>& batch, std::size_t from) {
    std::lock_guard guard(lock_);
    pending_.insert(pending_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(from)),
                    std::make_move_iterator(batch.end()));
  }

  // The lock and what it guards share one cache line, and nothing else does: a neighbour
  // written by another thread would bounce the line between the adders.
  alignas(64) mutable Lock lock_;
  std::vector<Job> pending_;
  alignas(64) std::vector<Job> spare_;
};

}  // namespace engine

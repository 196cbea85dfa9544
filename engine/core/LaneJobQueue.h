#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Jobs added from many threads at once and run in order by one thread. One shared list makes
// every add fight over the same lock and the same cache lines (the list's end and its newest
// element), so each adding thread gets a lane of its own instead; the only line the adders
// share is a ticket counter, one atomic add each. Tickets keep the order: a job added after
// another job's add returned, on any thread, has the higher ticket, and the drain merges the
// lanes by ticket. Jobs added while a batch runs form the next batch of the same drain.
template <typename Lock>
class LaneJobQueue {
 public:
  using Job = std::function<void()>;

  LaneJobQueue() : id_(NextQueueId()) {}
  ~LaneJobQueue() {
    std::lock_guard guard(lanesLock_);
    for (auto& lane : lanes_) lane->queueGone.store(true, std::memory_order_release);
  }
  LaneJobQueue(const LaneJobQueue&) = delete;
  LaneJobQueue& operator=(const LaneJobQueue&) = delete;

  void Push(Job&& job) {
    Lane& lane = MyLane();
    std::lock_guard guard(lane.lock);  // shared only with a drain, briefly
    lane.pending.push_back({ticket_.fetch_add(1, std::memory_order_relaxed), std::move(job)});
  }

  // Runs every job through `run(job)`, the ones added meanwhile included; returns how many.
  // If `run` throws, the jobs after that one stay queued, in order, for the next drain.
  template <typename Run>
  std::size_t Drain(Run&& run) {
    std::size_t ran = 0;
    std::vector<Entry> batch = TakeSpareBatch();  // local, so a job may drain again safely
    for (;;) {
      Gather(batch);
      if (batch.empty()) break;
      for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
          run(batch[i].job);
        } catch (...) {
          PutBack(batch, i + 1);
          throw;
        }
        ++ran;
      }
      batch.clear();  // the jobs' captures go before the next look
    }
    std::lock_guard guard(lanesLock_);
    if (spareBatch_.capacity() < batch.capacity()) spareBatch_.swap(batch);
    return ran;
  }

  std::size_t Size() const {
    std::lock_guard guard(lanesLock_);
    std::size_t n = carry_.size();
    for (const auto& lane : lanes_) {
      std::lock_guard laneGuard(lane->lock);
      n += lane->pending.size();
    }
    return n;
  }

  // Hands the pending jobs to the caller, to be destroyed outside the locks.
  std::vector<Job> TakeAll() {
    std::vector<Entry> entries;
    Gather(entries);
    std::vector<Job> taken;
    taken.reserve(entries.size());
    for (auto& e : entries) taken.push_back(std::move(e.job));
    return taken;
  }

  // How many lanes the queue keeps (one per thread that added and still runs, or still has jobs).
  std::size_t LaneCount() const {
    std::lock_guard guard(lanesLock_);
    return lanes_.size();
  }

 private:
  struct Entry {
    std::uint64_t ticket;
    Job job;
  };
  struct Lane {
    alignas(64) mutable Lock lock;  // a lane's own line: its thread and a drain, nobody else
    std::vector<Entry> pending;
    std::vector<Entry> spare;  // empty, with room: swapped in for `pending` by a drain
    std::atomic<bool> threadGone{false};
    std::atomic<bool> queueGone{false};
  };

  // Each thread's lanes, by queue: the thread and the queue both hold a lane, so either may go first.
  struct ThreadLanes {
    struct Held {
      std::uint64_t queueId;
      std::shared_ptr<Lane> lane;
    };
    std::vector<Held> held;
    ~ThreadLanes() {
      for (auto& h : held) h.lane->threadGone.store(true, std::memory_order_release);
    }
  };

  static std::uint64_t NextQueueId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

  Lane& MyLane() {
    thread_local ThreadLanes mine;
    thread_local std::uint64_t lastId = 0;
    thread_local Lane* last = nullptr;
    if (lastId == id_) return *last;  // the common case: the same queue as last time
    for (auto& h : mine.held) {
      if (h.queueId == id_) {
        lastId = id_;
        last = h.lane.get();
        return *last;
      }
    }
    // First add from this thread: drop lanes of queues that are gone, then open one here.
    std::erase_if(mine.held, [](const auto& h) { return h.lane->queueGone.load(std::memory_order_acquire); });
    auto lane = std::make_shared<Lane>();
    {
      std::lock_guard guard(lanesLock_);
      lanes_.push_back(lane);
    }
    mine.held.push_back({id_, lane});
    lastId = id_;
    last = lane.get();
    return *last;
  }

  std::vector<Entry> TakeSpareBatch() {
    std::vector<Entry> batch;
    std::lock_guard guard(lanesLock_);
    batch.swap(spareBatch_);
    return batch;
  }

  // Moves every pending job, oldest ticket first, into `out` (which must be empty).
  void Gather(std::vector<Entry>& out) {
    std::vector<std::size_t> runEnds;
    {
      std::lock_guard guard(lanesLock_);
      if (!carry_.empty()) {  // left by a throwing job
        out.insert(out.end(), std::make_move_iterator(carry_.begin()), std::make_move_iterator(carry_.end()));
        carry_.clear();
        runEnds.push_back(out.size());
      }
      for (std::size_t i = 0; i < lanes_.size();) {
        Lane& lane = *lanes_[i];
        const bool threadGone = lane.threadGone.load(std::memory_order_acquire);
        // Swapped out under the lane's lock and moved outside it, so the lane's thread waits
        // for two swaps at most; the lane gets its room back, as growing a lane again every
        // frame made the adders take page faults together.
        std::vector<Entry> taken;
        bool stillHolds = false;
        {
          std::lock_guard laneGuard(lane.lock);
          taken.swap(lane.pending);
          lane.pending.swap(lane.spare);
        }
        if (!taken.empty()) {
          out.insert(out.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
          runEnds.push_back(out.size());
          taken.clear();
        }
        {
          std::lock_guard laneGuard(lane.lock);
          lane.spare.swap(taken);
          stillHolds = !lane.pending.empty();
        }
        if (threadGone && !stillHolds) {
          lanes_.erase(lanes_.begin() + static_cast<std::ptrdiff_t>(i));  // its thread has ended
        } else {
          ++i;
        }
      }
    }
    // Each lane is in ticket order already; merge the runs pairwise.
    auto byTicket = [](const Entry& a, const Entry& b) { return a.ticket < b.ticket; };
    for (std::size_t r = 1; r < runEnds.size(); ++r) {
      std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(runEnds[r - 1]),
                         out.begin() + static_cast<std::ptrdiff_t>(runEnds[r]), byTicket);
    }
  }

  void PutBack(std::vector<Entry>& batch, std::size_t from) {
    std::lock_guard guard(lanesLock_);
    const auto count = static_cast<std::ptrdiff_t>(batch.size() - from);
    carry_.insert(carry_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(from)),
                  std::make_move_iterator(batch.end()));
    // A drain inside a job may have left its own carry: keep the whole carry in ticket order.
    std::inplace_merge(carry_.begin(), carry_.begin() + count, carry_.end(),
                       [](const Entry& a, const Entry& b) { return a.ticket < b.ticket; });
  }

  const std::uint64_t id_;
  alignas(64) std::atomic<std::uint64_t> ticket_{0};  // the one line every adder writes
  alignas(64) mutable std::mutex lanesLock_;         // lane list and carry: drains, and a thread's first add
  std::vector<std::shared_ptr<Lane>> lanes_;
  std::vector<Entry> carry_;
  std::vector<Entry> spareBatch_;  // the last drain's room, for the next
};

}  // namespace engine

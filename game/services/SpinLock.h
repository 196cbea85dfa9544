#pragma once
#include <atomic>
#include <thread>

namespace game {

// A lock for critical sections of a few instructions under heavy contention (the job queue:
// SDK threads adding, the main thread taking). Spins briefly, then yields its time slice, so
// a preempted holder is not starved. Meets the standard Lockable requirements.
class SpinLock {
 public:
  void lock() noexcept {
    for (int spins = 0; flag_.exchange(true, std::memory_order_acquire); ++spins) {
      // Wait on a plain read so the cache line is not bounced between waiters.
      while (flag_.load(std::memory_order_relaxed)) {
        if (++spins > kSpinsBeforeYield) {
          std::this_thread::yield();
        } else {
          Pause();
        }
      }
    }
  }
  bool try_lock() noexcept {
    return !flag_.load(std::memory_order_relaxed) && !flag_.exchange(true, std::memory_order_acquire);
  }
  void unlock() noexcept { flag_.store(false, std::memory_order_release); }

 private:
  static constexpr int kSpinsBeforeYield = 64;
  static void Pause() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
  }
  std::atomic<bool> flag_{false};
};

}  // namespace game

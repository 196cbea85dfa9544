#pragma once
#include <functional>
#include <memory>
#include <thread>

#include "sdk/SdkTiming.h"

namespace sdk {

// The thread an outside SDK delivers its callbacks on. Tasks run one at a time in due order
// (posting order among equal due times), never on the caller's thread.
//
// Delays count wall seconds, or, on the game clock, the seconds AdvanceTo reports: then a
// task runs only inside AdvanceTo, once the clock has reached its due time, so the same run
// delivers the same callbacks in the same frames however fast the machine is.
class CallbackThread {
 public:
  explicit CallbackThread(SdkTiming timing = SdkTiming::WallClock);
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Runs task on this thread after delaySeconds. Dropped once stopped.
  void Post(double delaySeconds, std::function<void()> task);
  // Game clock: moves the clock on to `seconds` (it never goes back) and returns once every
  // task due by then has run, tasks posted by those tasks included. Does nothing on the wall
  // clock or on the callback thread itself.
  void AdvanceTo(double seconds);
  // Wall clock: blocks until nothing is pending or running (tasks posted by tasks included).
  // Tests use it to make delivery deterministic; a no-op on the callback thread itself.
  void WaitIdle();
  // Blocks until no task is running and none is due yet; later ones stay pending. Lets a test
  // hold an answer back with a long delay while everything else is delivered.
  void WaitForDue();
  // Drops what is pending and joins. Safe to call more than once.
  void Stop();
  bool IsCallbackThread() const { return std::this_thread::get_id() == worker_.get_id(); }
  SdkTiming Timing() const { return timing_; }

 private:
  struct State;
  static void Loop(std::shared_ptr<State> state);

  SdkTiming timing_;
  // Shared with the worker, so a worker detached by a destructor running on it stays valid.
  std::shared_ptr<State> state_;
  std::thread worker_;
};

}  // namespace sdk

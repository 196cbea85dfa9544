#include "sdk/CallbackThread.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <queue>
#include <vector>

namespace sdk {

using Clock = std::chrono::steady_clock;

struct CallbackThread::State {
  struct Task {
    double due;  // seconds on this thread's clock
    std::uint64_t order;
    std::function<void()> run;
  };
  struct Later {
    bool operator()(const Task& a, const Task& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };

  explicit State(SdkTiming t) : timing(t) {}

  // Seconds on this thread's clock; the caller holds the mutex.
  double Now() const {
    if (timing == SdkTiming::GameClock) return gameNow;
    return std::chrono::duration<double>(Clock::now() - started).count();
  }
  // A task may start now: due, and on the game clock only while AdvanceTo waits for it.
  bool CanRun() const {
    if (tasks.empty()) return false;
    if (timing == SdkTiming::GameClock && !advancing) return false;
    return tasks.top().due <= Now();
  }

  const SdkTiming timing;
  const Clock::time_point started = Clock::now();
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::priority_queue<Task, std::vector<Task>, Later> tasks;
  std::uint64_t nextOrder = 0;
  double gameNow = 0.0;
  bool advancing = false;  // game clock: AdvanceTo is waiting for the due tasks
  bool running = false;    // a task is executing right now
  bool stopping = false;
};

CallbackThread::CallbackThread(SdkTiming timing)
    : timing_(timing), state_(std::make_shared<State>(timing)), worker_(&CallbackThread::Loop, state_) {}

CallbackThread::~CallbackThread() {
  if (worker_.joinable() && IsCallbackThread()) {
    // The last owner let go from inside a task: joining here would wait on ourselves. The
    // worker keeps the state alive and ends after this task.
    {
      std::lock_guard lock(state_->mutex);
      state_->stopping = true;
    }
    worker_.detach();
    return;
  }
  Stop();
}

void CallbackThread::Post(double delaySeconds, std::function<void()> task) {
  if (!(delaySeconds > 0.0)) delaySeconds = 0.0;  // negative and NaN delays run at once
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    state_->tasks.push(State::Task{state_->Now() + delaySeconds, state_->nextOrder++, std::move(task)});
  }
  state_->wake.notify_one();
}

void CallbackThread::AdvanceTo(double seconds) {
  if (timing_ != SdkTiming::GameClock || IsCallbackThread()) return;
  std::unique_lock lock(state_->mutex);
  if (seconds > state_->gameNow) state_->gameNow = seconds;
  state_->advancing = true;
  state_->wake.notify_all();
  state_->idle.wait(lock, [this] { return state_->stopping || (!state_->running && !state_->CanRun()); });
  state_->advancing = false;
}

void CallbackThread::WaitIdle() {
  if (IsCallbackThread()) return;
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(lock, [this] { return state_->stopping || (state_->tasks.empty() && !state_->running); });
}

void CallbackThread::WaitForDue() {
  if (IsCallbackThread()) return;
  std::unique_lock lock(state_->mutex);
  for (;;) {
    if (state_->stopping) return;
    if (!state_->running && !state_->CanRun()) return;
    // Woken when the worker goes idle or starts waiting on a future task; the timeout keeps
    // this from sleeping through a task that falls due meanwhile.
    state_->idle.wait_for(lock, std::chrono::milliseconds(1));
  }
}

void CallbackThread::Stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (worker_.joinable() && !IsCallbackThread()) worker_.join();
  decltype(state_->tasks) dropped;
  {
    std::lock_guard lock(state_->mutex);
    dropped.swap(state_->tasks);
    state_->idle.notify_all();
  }
  // Dropped tasks are destroyed here, outside the lock: they may own the last ad.
}

void CallbackThread::Loop(std::shared_ptr<State> state) {
  std::unique_lock lock(state->mutex);
  while (!state->stopping) {
    if (!state->CanRun()) {
      state->idle.notify_all();
      if (state->timing == SdkTiming::WallClock && !state->tasks.empty()) {
        const double wait = state->tasks.top().due - state->Now();
        state->wake.wait_for(lock, std::chrono::duration<double>(wait));
      } else {
        state->wake.wait(lock);  // a post, an AdvanceTo or a stop
      }
      continue;
    }
    // top() is const; the task is moved out just before it is popped.
    std::function<void()> run = std::move(const_cast<State::Task&>(state->tasks.top()).run);
    state->tasks.pop();
    state->running = true;
    lock.unlock();
    try {
      run();
    } catch (const std::exception& e) {
      // A real SDK would crash the app here; the stand-in keeps delivering. Straight to
      // stderr: the game's log belongs to the main thread.
      std::fprintf(stderr, "ironfold: sdk callback failed: %s\n", e.what());
    }
    run = nullptr;  // captured state is released on this thread, outside the lock
    lock.lock();
    state->running = false;
  }
  state->idle.notify_all();
}

}  // namespace sdk

#include "sdk/CallbackThread.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <queue>
#include <vector>

#include "engine/core/Log.h"

namespace sdk {

using Clock = std::chrono::steady_clock;

struct CallbackThread::State {
  struct Task {
    Clock::time_point due;
    std::uint64_t order;
    std::function<void()> run;
  };
  struct Later {
    bool operator()(const Task& a, const Task& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::priority_queue<Task, std::vector<Task>, Later> tasks;
  std::uint64_t nextOrder = 0;
  bool running = false;  // a task is executing right now
  bool stopping = false;
};

CallbackThread::CallbackThread() : state_(std::make_shared<State>()), worker_(&CallbackThread::Loop, state_) {}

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
  auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    state_->tasks.push(State::Task{due, state_->nextOrder++, std::move(task)});
  }
  state_->wake.notify_one();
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
    bool due = !state_->tasks.empty() && state_->tasks.top().due <= Clock::now();
    if (!state_->running && !due) return;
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
    if (state->tasks.empty()) {
      state->idle.notify_all();
      state->wake.wait(lock);
      continue;
    }
    auto due = state->tasks.top().due;
    if (Clock::now() < due) {
      state->idle.notify_all();
      state->wake.wait_until(lock, due);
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
      // A real SDK would crash the app here; the stand-in keeps delivering.
      engine::Log::Error(std::string("sdk callback failed: ") + e.what());
    }
    run = nullptr;  // captured state is released on this thread, outside the lock
    lock.lock();
    state->running = false;
  }
  state->idle.notify_all();
}

}  // namespace sdk

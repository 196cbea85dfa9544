#pragma once
#include <cstddef>
#include <functional>
#include <mutex>

#include "engine/core/BasicJobQueue.h"

namespace engine {

// Jobs posted from any thread, run on the main thread once per frame, in the order posted.
// Jobs posted while draining run in the same drain. Few posters and few jobs here (the engine's
// own hand-overs), so a plain mutex does; the game's busy SDK queue measures its own lock.
class MainThreadQueue {
 public:
  void Post(std::function<void()> job) {
    if (job) jobs_.Push(std::move(job));
  }
  std::size_t Drain() {
    return jobs_.Drain([](std::function<void()>& job) { job(); });
  }
  std::size_t Size() const { return jobs_.Size(); }

 private:
  BasicJobQueue<std::mutex> jobs_;
};

}  // namespace engine

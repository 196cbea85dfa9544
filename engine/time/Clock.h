#pragma once
#include <chrono>

namespace engine {

// Where a frame's real duration comes from.
class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since the previous call (the first call returns the nominal frame length).
  virtual double NextFrameDelta() = 0;
};

// Headless and tests: every frame lasts exactly the same, so runs are repeatable.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  double NextFrameDelta() override { return frameSeconds_; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double FrameSeconds() const { return frameSeconds_; }

 private:
  double frameSeconds_;
};

// The window: measures the wall clock.
class RealClock final : public Clock {
 public:
  double NextFrameDelta() override {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
      started_ = true;
      last_ = now;
      return 1.0 / 60.0;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine

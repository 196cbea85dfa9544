#pragma once
#include <cstdint>

namespace engine {

// The frame's clock readings. Times are doubles in seconds; frame times are handed to game
// code as floats through Time.
struct TimeState {
  static constexpr double kFixedStep = 0.02;       // physics step length
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;  // caps catch-up after a long frame

  double timeScale = 1.0;
  double fixedStep = kFixedStep;
  double maxFrameDelta = kMaxFrameDelta;

  std::uint64_t frameCount = 0;
  double unscaledDelta = 0.0;  // real seconds of this frame
  double delta = 0.0;          // scaled seconds of this frame
  double scaledTime = 0.0;     // scaled seconds since start
  double realTime = 0.0;       // real seconds since start
  double fixedTime = 0.0;      // scaled time of the last physics step
  double accumulator = 0.0;    // scaled time not yet covered by physics steps
  bool inPhysicsStep = false;

  void BeginFrame(double realDelta) {
    ++frameCount;
    unscaledDelta = realDelta;
    realTime += realDelta;
    double capped = realDelta < maxFrameDelta ? realDelta : maxFrameDelta;
    delta = capped * timeScale;
    scaledTime += delta;
    accumulator += delta;
  }

  // True while another physics step is due this frame.
  bool TakeFixedStep() {
    if (fixedStep <= 0.0 || accumulator + 1e-9 < fixedStep) return false;
    accumulator -= fixedStep;
    fixedTime += fixedStep;
    return true;
  }
};

}  // namespace engine

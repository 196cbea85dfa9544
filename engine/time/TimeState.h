#pragma once
#include <cstdint>

namespace engine {

// The frame's clock readings. Times are doubles in seconds; frame times are handed to game
// code as floats through Time.
struct TimeState {
  static constexpr double kFixedStep = 0.02;           // physics step length
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;  // caps catch-up after a long frame
  // At most this many physics steps per frame. When steps cost more than the time they
  // cover, each slow frame would owe more steps to the next one: past the cap the backlog is
  // dropped, and the frame's scaled time shrinks with it so game time and physics time agree.
  static constexpr int kMaxStepsPerFrame = 8;

  double timeScale = 1.0;
  double fixedStep = kFixedStep;
  double maxFrameDelta = kMaxFrameDelta;
  int maxStepsPerFrame = kMaxStepsPerFrame;

  std::uint64_t frameCount = 0;
  double unscaledDelta = 0.0;  // real seconds of this frame
  double delta = 0.0;          // scaled seconds of this frame
  double scaledTime = 0.0;     // scaled seconds since start
  double realTime = 0.0;       // real seconds since start
  double fixedTime = 0.0;      // scaled time of the last physics step
  double accumulator = 0.0;    // scaled time not yet covered by physics steps
  bool inPhysicsStep = false;
  int stepsThisFrame = 0;
  double droppedTime = 0.0;    // scaled seconds of physics backlog dropped so far
  bool droppedLogged = false;  // the first drop says so once

  void BeginFrame(double realDelta);
  // True while another physics step is due this frame.
  bool TakeFixedStep();
};

}  // namespace engine

#include "engine/time/TimeState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kSlack = 1e-9;  // a step due up to rounding is due
}

void TimeState::BeginFrame(double realDelta) {
  ++frameCount;
  stepsThisFrame = 0;
  unscaledDelta = realDelta;
  realTime += realDelta;
  const double capped = realDelta < maxFrameDelta ? realDelta : maxFrameDelta;
  delta = capped * timeScale;
  scaledTime += delta;
  accumulator += delta;
  if (fixedStep <= 0.0 || maxStepsPerFrame <= 0) return;

  const double due = std::floor((accumulator + kSlack) / fixedStep);
  if (due <= maxStepsPerFrame) return;
  // Only this frame's own time can be taken back: earlier frames have already been shown.
  const double drop = std::min((due - maxStepsPerFrame) * fixedStep, delta);
  accumulator -= drop;
  delta -= drop;
  scaledTime -= drop;
  droppedTime += drop;
  if (!droppedLogged) {
    droppedLogged = true;
    Log::Info("physics fell behind: a frame ran " + std::to_string(maxStepsPerFrame) + " steps and dropped " +
              std::to_string(static_cast<int>(std::lround(drop * 1000.0))) +
              " ms of backlog; game time slows down rather than piling up steps (said once)");
  }
}

bool TimeState::TakeFixedStep() {
  if (fixedStep <= 0.0 || accumulator + kSlack < fixedStep) return false;
  // A step length or scale changed mid-frame must not run the frame past its cap either.
  if (maxStepsPerFrame > 0 && stepsThisFrame >= maxStepsPerFrame) return false;
  ++stepsThisFrame;
  accumulator -= fixedStep;
  fixedTime += fixedStep;
  return true;
}

}  // namespace engine

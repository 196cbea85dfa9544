#pragma once
#include <cstdint>

namespace engine {

// What game code reads of time. Inside a physics-step callback DeltaTime() is the step.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // 1 play, 0 end panels, 0.00001 pause
  static double SinceStart();             // scaled seconds since the app started
  static double RealSinceStart();         // real seconds since the app started
  static std::uint64_t FrameCount();
};

}  // namespace engine

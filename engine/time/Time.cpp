/*
 * Answers game code's time queries from the current Runtime's TimeState and keeps no state of its
 * own. DeltaTime and SinceStart switch to the physics step's values while one runs; the other
 * getters read the same field either way.
 */
#include "engine/time/Time.h"

#include "engine/core/CheckFailure.h"
#include "engine/scene/Runtime.h"

namespace engine {

float Time::DeltaTime() {
  const TimeState& t = Runtime::Current().TimeNow();
  return static_cast<float>(t.inPhysicsStep ? t.fixedStep : t.delta);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(Runtime::Current().TimeNow().unscaledDelta); }
float Time::FixedDeltaTime() { return static_cast<float>(Runtime::Current().TimeNow().fixedStep); }
float Time::TimeScale() { return static_cast<float>(Runtime::Current().TimeNow().timeScale); }
void Time::SetTimeScale(float scale) {
  // Negated so that NaN, which fails every comparison, is refused along with negative scales.
  if (!(scale >= 0.0f)) Fail("time scale must be zero or more");
  Runtime::Current().MutableTime().timeScale = scale;
}
double Time::SinceStart() {
  const TimeState& t = Runtime::Current().TimeNow();
  return t.inPhysicsStep ? t.fixedTime : t.scaledTime;
}
double Time::RealSinceStart() { return Runtime::Current().TimeNow().realTime; }
std::uint64_t Time::FrameCount() { return Runtime::Current().TimeNow().frameCount; }

}  // namespace engine

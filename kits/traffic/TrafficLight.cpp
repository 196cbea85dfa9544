/*
 * Runs a repeating clock and derives the light's colour from it. Each physics step goes through
 * SetClock, which wraps the time, picks the state and updates the lamp; StopAhead only reads that
 * state to answer an approaching car.
 */
#include "kits/traffic/TrafficLight.h"

#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {

namespace {
const engine::Vector4 kGreen(0.1f, 0.9f, 0.2f, 1.0f);
const engine::Vector4 kAmber(1.0f, 0.7f, 0.05f, 1.0f);
const engine::Vector4 kRed(0.95f, 0.1f, 0.1f, 1.0f);
}  // namespace

void TrafficLight::SetClock(float seconds) {
  const float cycle = Cycle();
  // The second fmod brings negative times into range: with a cycle of 28, -3 becomes 25, which is
  // red.
  clock_ = cycle > 0.0f ? std::fmod(std::fmod(seconds, cycle) + cycle, cycle) : 0.0f;
  if (clock_ < greenTime) {
    state_ = State::Green;
  } else if (clock_ < greenTime + amberTime) {
    state_ = State::Amber;
  } else {
    state_ = State::Red;
  }
  Show();
}

void TrafficLight::OnCreate() { SetClock(offset); }

void TrafficLight::OnPhysicsStep() { SetClock(clock_ + engine::Time::DeltaTime()); }

void TrafficLight::Show() {
  engine::Renderer* r = lamp.Get();
  if (r == nullptr || shown_ == state_) return;
  r->GetMaterial().SetColor(state_ == State::Green ? kGreen : state_ == State::Amber ? kAmber : kRed);
  shown_ = state_;
}

float TrafficLight::StopAhead(const engine::Vector3& position, const engine::Vector3& heading, float speed,
                              float braking) const {
  constexpr float kGo = std::numeric_limits<float>::infinity();
  if (state_ == State::Green) return kGo;
  const engine::Vector3 at = GetTransform().Position();
  // Measured along the heading, ignoring sideways offset and height. On amber it is compared with
  // the stopping distance, speed^2 / (2 * braking): 10 m/s at 3.5 m/s^2 needs 14.3 m, so a car 12
  // m away goes through.
  const float toLine = (at.x - position.x) * heading.x + (at.z - position.z) * heading.z - stopDistance;
  // Over the line already: clear the junction rather than stop in it.
  if (toLine < 0.0f) return kGo;
  // On amber, only a car that can stop short of the line does; the rest go through.
  if (state_ == State::Amber && braking > 0.0f && speed * speed > 2.0f * braking * toLine) return kGo;
  return toLine;
}

void TrafficLight::Pair(TrafficLight& a, TrafficLight& b) {
  // Copied before SetClock, which works from b's own times. With the defaults b starts at 14 of
  // 28, in red, and turns green one second after a's amber ends.
  b.greenTime = a.greenTime;
  b.amberTime = a.amberTime;
  b.SetClock(a.offset + a.Cycle() * 0.5f);
  b.offset = a.offset + a.Cycle() * 0.5f;
  a.SetClock(a.offset);
}

}  // namespace kits

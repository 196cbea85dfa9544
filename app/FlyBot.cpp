#include "app/FlyBot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/activities/FlyRingHandler.h"
#include "game/rideables/JetCustomControl.h"

namespace app {

namespace {

constexpr float kTurnDegrees = 20.0f;  // this far off the way gets the full stick to the side
constexpr float kLead = 1.2f;          // seconds of climb or sink looked ahead
constexpr float kBand = 2.0f;          // metres either way of the target's height that keep the stick as it is
constexpr int kCentredFrames = 4;      // enough for a physics step to see the stick in the middle
constexpr float kOverhead = 20.0f;     // metres above a target that is not a ring
constexpr float kCruise = 50.0f;       // and at least this high: over the tallest tower

float Degrees(const engine::Vector3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

float Wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

}  // namespace

bool FlyBot::FlyTo(const std::string& target) {
  engine::SceneObject* goal = engine::FindObject(target);
  game::JetCustomControl* jet = engine::FindObjectOfType<game::JetCustomControl>();
  lost_ = goal == nullptr;
  if (lost_ || jet == nullptr) {
    LetGo();
    return false;
  }
  if (const auto* ring = goal->GetComponent<game::FlyRingHandler>(); ring != nullptr && ring->Collected()) {
    LetGo();
    return true;
  }
  const engine::Transform& self = jet->GetTransform();
  const bool ring = goal->GetComponent<game::FlyRingHandler>() != nullptr;
  // Anything but a ring is flown over, above the rooftops all the way.
  engine::Vector3 to = goal->GetTransform().Position() - self.Position();
  if (!ring) {
    to.y = std::max(to.y + kOverhead, kCruise - self.Position().y);
    if (std::hypot(to.x, to.z) < kThere) {
      LetGo();
      return true;
    }
  }
  const float off = Wrap(Degrees(to) - Degrees(self.Forward()));
  const float steer = std::clamp(off / kTurnDegrees, -1.0f, 1.0f);

  const engine::Rigidbody* body = jet->Owner().GetComponent<engine::Rigidbody>();
  const float rising = body != nullptr ? body->Velocity().y : 0.0f;
  const float wanted = to.y - rising * kLead;
  const Climb climb = wanted > kBand ? Climb::Up : wanted < -kBand ? Climb::Down : climb_;
  if (climb != climb_) {
    climb_ = climb;
    centredFrames_ = kCentredFrames;  // forward and back each stay latched until the stick is centred
  }
  if (centredFrames_ > 0) {
    --centredFrames_;
    SetStick(steer, 0.0f);
  } else {
    SetStick(steer, climb_ == Climb::Up ? 1.0f : -1.0f);
  }
  return false;
}

void FlyBot::SetStick(float steer, float throttle) { hands_.SetSticks(engine::Vector2(steer, throttle)); }

void FlyBot::LetGo() { hands_.LetGo(); }

}  // namespace app

/*
 * Turns one frame's ControlState into a yaw, a level step and a vertical step for a flying object.
 * The yaw comes first, so the step already follows the new heading. With a view rig it is the rig
 * that turns; the object copies its heading and hands its position back at the end.
 */
#include "kits/flight/FlightController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {

void FlightController::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0.0f) return;
  engine::Transform& self = GetTransform();
  engine::SceneObject* rig = viewRig.Get();
  engine::Transform& steered = rig != nullptr ? rig->GetTransform() : self;

  const ControlState controls = controls_.Read(canControl);
  const float forward = controls.cruise ? 1.0f : ClampAxis(controls.throttle);
  const float turn = ClampAxis(controls.steer);
  const float climb = ClampAxis(controls.climb);

  // Turn about the world's up, then fly level along the heading.
  if (turn != 0.0f) {
    steered.SetRotation(glm::angleAxis(glm::radians(turn * turnRate * dt), engine::Vector3(0.0f, 1.0f, 0.0f)) *
                        steered.Rotation());
  }
  engine::Vector3 heading = steered.Forward();
  heading.y = 0.0f;
  // Looking straight up or down leaves no level part, and normalizing a zero vector would give
  // NaN, so world +z stands in.
  heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : engine::Vector3(0.0f, 0.0f, 1.0f);
  if (rig != nullptr) self.SetRotation(engine::LookRotation(heading));

  engine::Vector3 move = heading * (forward * speed * dt);
  const float altitude = self.Position().y;
  // At altitude 119.5 under a ceiling of 120 the climb is cut to 0.5; the lower bound ends a
  // descent at y = 0.
  move.y = std::clamp(climb * climbSpeed * dt, -altitude, std::max(0.0f, ceiling - altitude));
  // Above the ceiling (put there from outside, or the ceiling lowered): sink back to it,
  // whatever is held.
  if (altitude > ceiling) move.y = -std::min(altitude - ceiling, ceilingPush * dt);
  if (auto* mover = Owner().GetComponent<engine::CharacterMover>(); mover != nullptr && mover->IsEnabled()) {
    mover->Move(move);
  } else {
    self.SetPosition(self.Position() + move);
  }
  // Read back after the move, so a rig follows where the mover really stopped.
  if (rig != nullptr) rig->GetTransform().SetPosition(self.Position());
}

}  // namespace kits

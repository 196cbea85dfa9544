#include "kits/flight/FlightController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/touch_controls/TouchControls.h"

namespace kits {

void FlightController::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0.0f) return;
  engine::Transform& self = GetTransform();
  engine::SceneObject* rig = viewRig.Get();
  engine::Transform& steered = rig != nullptr ? rig->GetTransform() : self;

  float forward = 0.0f, turn = 0.0f, climb = 0.0f;
  if (canControl) {
    forward = TouchControls::GetAxis("Vertical");
    turn = TouchControls::GetAxis("Horizontal");
    if (TouchControls::GetButton("Jump")) climb += 1.0f;
    if (TouchControls::GetButton("Fire3")) climb -= 1.0f;
    // On a touch screen: hold to fly, and swipe up or down while holding to climb or sink.
    if (TouchControls::GetButton("Fire1")) {
      forward = std::max(forward, 1.0f);
      climb += std::clamp(TouchControls::GetAxis("Mouse Y") * 0.5f, -1.0f, 1.0f);
    }
    climb = std::clamp(climb, -1.0f, 1.0f);
  }

  // Turn about the world's up, then fly level along the heading.
  if (turn != 0.0f) {
    steered.SetRotation(glm::angleAxis(glm::radians(turn * turnRate * dt), engine::Vector3(0.0f, 1.0f, 0.0f)) *
                        steered.Rotation());
  }
  engine::Vector3 heading = steered.Forward();
  heading.y = 0.0f;
  heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : engine::Vector3(0.0f, 0.0f, 1.0f);
  if (rig != nullptr) self.SetRotation(engine::LookRotation(heading));

  engine::Vector3 move = heading * (forward * speed * dt);
  const float altitude = self.Position().y;
  move.y = std::clamp(climb * climbSpeed * dt, -altitude, std::max(0.0f, ceiling - altitude));
  // Above the ceiling (put there from outside, or the ceiling lowered): sink back to it,
  // whatever is held.
  if (altitude > ceiling) move.y = -std::min(altitude - ceiling, ceilingPush * dt);
  if (auto* mover = Owner().GetComponent<engine::CharacterMover>(); mover != nullptr && mover->IsEnabled()) {
    mover->Move(move);
  } else {
    self.SetPosition(self.Position() + move);
  }
  if (rig != nullptr) rig->GetTransform().SetPosition(self.Position());
}

}  // namespace kits

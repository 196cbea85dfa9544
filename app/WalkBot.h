#pragma once
#include <string>

#include "app/BotHands.h"
#include "app/FlyBot.h"
#include "engine/core/Math.h"

namespace app {

// A player walking the form in play somewhere on the gamepad's left stick, or holding the
// stick forward to ride: the autoplay's way round the city between its button presses. It
// keeps to the streets of the grid: along the avenue it stands on to the target's line, then
// across, running while far off and stepping aside when something stops it; in the water it
// swims straight for the target. Like the fight bot it changes nothing in the scene but the
// input state.
class WalkBot {
 public:
  // Within this many metres (flat) of the target counts as there.
  static constexpr float kThere = 1.2f;

  // Walks toward the object named `target`; true once there. False while there is no player
  // form in play, and when there is no such object (`Lost()` tells). In the borrowed jet it
  // flies there instead (FlyBot).
  bool WalkTo(const std::string& target);
  // Pushes the stick forward: whatever the player rides goes ahead.
  void Forward();
  // Takes the thumb off the stick.
  void LetGo();

  bool Lost() const { return lost_; }
  // Where the player's form is now; false when none is in play (the robot sits in the chair).
  static bool PlayerPlace(engine::Vector3& place);

 private:
  void SetStick(const engine::Vector2& move);
  void SetRun(bool run);
  // The way, or a few steps aside when the walk has stalled (a car waiting at the lights, an
  // enemy in the way), each time to the other side.
  engine::Vector3 AroundObstacles(const engine::Vector3& at, const engine::Vector3& way);

  BotHands hands_;
  bool lost_ = false;
  FlyBot flyer_;
  engine::Vector3 progressFrom_{0.0f};  ///< where the robot was when it last made headway
  double progressAt_ = -1.0;            ///< real seconds then
  double detourUntil_ = -1.0;
  float detourSide_ = 1.0f;
};

}  // namespace app

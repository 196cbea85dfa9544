#pragma once
#include <string>

#include "app/BotHands.h"

namespace app {

// A player flying the borrowed jet with the gamepad's left stick: the autoplay's way through
// the sky. It turns the stick toward the target and holds it forward to climb or back to sink
// to the target's height (through the middle for a moment between the two, as a thumb does),
// and touches nothing in the scene but the input state.
class FlyBot {
 public:
  // Over a target within this many metres (flat) counts as there.
  static constexpr float kThere = 3.0f;

  // Flies toward the object named `target`; true once there: a fly ring once collected,
  // anything else once over it.
  // False while no jet is out, and when there is no such object (`Lost()` tells).
  bool FlyTo(const std::string& target);
  void LetGo();
  bool Lost() const { return lost_; }

 private:
  enum class Climb { Up, Down };
  void SetStick(float steer, float throttle);

  BotHands hands_;
  bool lost_ = false;
  Climb climb_ = Climb::Up;
  int centredFrames_ = 0;  ///< frames left with the stick through the middle
};

}  // namespace app

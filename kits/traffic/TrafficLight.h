#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace kits {

class Node;

// The light on one road at a junction, on that road's node: traffic arriving at the node along
// its road stops at the stop line while the light is red, and on amber when it can still stop
// comfortably. A junction's lights share one cycle length; the crossing road's light is offset
// by half a cycle, so one road has green while the other has red, with a moment of red both
// ways between them for the last car through on amber.
class TrafficLight final : public engine::Component {
 public:
  enum class State { Green, Amber, Red };

  float greenTime = 10.0f;    ///< seconds
  float amberTime = 3.0f;     ///< seconds
  float clearTime = 1.0f;     ///< seconds of red both ways before the crossing road's green
  float offset = 0.0f;        ///< seconds into the cycle at the start
  float stopDistance = 5.0f;  ///< metres from the node back to the stop line
  engine::Handle<engine::Renderer> lamp;  ///< shows the state when set

  // Red lasts as long as the crossing road's green and amber and both clearances.
  float Cycle() const { return 2.0f * (greenTime + amberTime + clearTime); }
  State Current() const { return state_; }
  // Puts the light `seconds` into its cycle.
  void SetClock(float seconds);

  // Metres a car at `position` heading `heading` has to the stop line, when it must stop there
  // (red, or amber at `speed` it can stop in with `braking` m/s^2); infinity when it may go or
  // has already passed the line.
  float StopAhead(const engine::Vector3& position, const engine::Vector3& heading, float speed, float braking) const;

  // Sets up two crossing roads' lights at one junction: `a` starts on green, `b` on red.
  static void Pair(TrafficLight& a, TrafficLight& b);

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  void Show();
  float clock_ = 0.0f;
  State state_ = State::Green;
  State shown_ = State::Red;
};

}  // namespace kits

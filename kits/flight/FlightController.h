#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/control/ControlSource.h"

namespace engine {
class SceneObject;
}

namespace kits {

// Arcade flight for the flying forms, read from its ControlState: forward and back on the
// throttle, turning on the steer, climbing and sinking on the climb, and flying on at full speed
// while cruising. The player's: W/S, A/D, Space up, Left Shift down; on a touch screen, hold to
// fly and swipe up or down to climb or sink. Hovers when nothing is asked. Moves through the
// object's character mover when it has one, so buildings and the ground stop it. Above
// `ceiling` it cannot climb, and from above it is pushed back down.
//
// With a view rig set (a camera rig that is not a child of this object), the turning yaws the
// rig, the flight follows the rig's heading, and the rig is carried along; without one the
// object turns itself and its child camera turns with it.
class FlightController : public engine::Component {
 public:
  float speed = 18.0f;      ///< metres per second at full forward
  float climbSpeed = 8.0f;  ///< metres per second up or down
  float turnRate = 90.0f;   ///< degrees per second at full turn
  float ceiling = 120.0f;   ///< highest altitude: climbing stops there
  float ceilingPush = 12.0f;  ///< metres per second down while above the ceiling
  bool canControl = true;  ///< follows the player's controls when no code drives it
  engine::Handle<engine::SceneObject> viewRig;

  // Controls from code (AI, autoplay, tests): used instead of the player's until Release().
  void Drive(const ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }
  bool IsDriven() const { return controls_.IsDriven(); }

  void OnFrame() override;

 private:
  ControlSource controls_;
};

}  // namespace kits

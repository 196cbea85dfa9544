#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace kits {

// Arcade flight for the flying forms: forward and back on the vertical axis, turning on the
// horizontal one, climbing while Jump is held and sinking while Fire3 (Left Shift) is; on a
// touch screen, hold to fly and swipe up or down to climb or sink. Hovers when nothing is
// pressed. Moves through the object's character mover when it has one, so buildings and the
// ground stop it. Above `ceiling` it cannot climb, and from above it is pushed back down.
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
  bool canControl = true;
  engine::Handle<engine::SceneObject> viewRig;

  void OnFrame() override;
};

}  // namespace kits

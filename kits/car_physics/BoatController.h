#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/control/ControlSource.h"

namespace engine {
class SceneObject;
}

namespace kits {

// A motor boat on a floating body (Buoyancy): the propeller pushes along the hull while the
// boat is in the water, the rudder turns it the more the faster it goes (a little at a
// standstill, as a propeller's wash on the rudder does), and the keel takes out the sideways
// slide. It reads only its ControlState: throttle (ahead and astern) and steer; the player's
// (W/S, A/D, the on-screen stick) unless code drives it. Out of the water it does nothing.
class BoatController : public engine::Component {
 public:
  float topSpeed = 60.0f;   ///< km/h ahead; astern tops out at a third of it
  float thrust = 9.0f;      ///< metres per second squared at full throttle, before the water's drag
  float turnRate = 1.6f;    ///< radians per second squared of turn at full rudder and speed
  float keelGrip = 2.5f;    ///< per second: how fast a sideways slide dies out
  bool canControl = true;   ///< follows the player's controls when no code drives it
  // Lines of foam on the water behind the stern: each a child of the boat with its origin
  // where the line starts and its parts laid out one metre back along its -z, drawn out along
  // that axis with the speed to `wakeLength` metres at the top speed, and gone at rest or out
  // of the water.
  std::vector<engine::Handle<engine::SceneObject>> wake;
  float wakeLength = 9.0f;

  // Controls from code (AI, autoplay, tests): used instead of the player's until Release().
  void Drive(const ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }
  bool IsDriven() const { return controls_.IsDriven(); }

  // Speed along the hull, metres per second (negative astern).
  float ForwardSpeed() const;
  float SpeedKmh() const { return ForwardSpeed() * 3.6f; }

  void OnActivate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  ControlSource controls_;
};

}  // namespace kits

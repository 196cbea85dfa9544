#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/traffic/TrafficGrid.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

class AIVehicle;

// Runs the city's traffic: every physics step it tells each driver (found through the type
// registry, no scene walk) how far ahead the next car, or the player, in its way is, and which
// cars are near the focus (the player): those become real vehicles, the rest are moved along
// their lanes.
// A car switches to a vehicle inside nearRange and back beyond farRange, so one at the edge
// does not flicker between the two; a few switch per step, so a player appearing in the middle
// of the traffic does not make every car round it switch in one step.
class TrafficManager final : public engine::Component {
 public:
  float nearRange = 45.0f;      ///< metres from the focus inside which cars are vehicles
  float farRange = 55.0f;       ///< metres from the focus beyond which they are moved again
  float lookAhead = 25.0f;      ///< metres a driver looks for the car ahead
  float laneHalfWidth = 1.4f;   ///< sideways reach of "in my way"
  int switchesPerStep = 4;
  bool stopForFocus = true;     ///< the player in a car's way counts as a car ahead
  float focusRadius = 0.6f;     ///< metres of the player that a car keeps its gap to

  // Without a focus every car is moved along its lane.
  void SetFocus(engine::SceneObject* focus) { focus_ = focus; }
  // Where the focus is taken from each step, when set (the player's current form, which
  // changes as the player transforms); a step it gives nothing keeps the last focus.
  std::function<engine::SceneObject*()> follow;
  engine::SceneObject* Focus() const { return focus_.Get(); }

  std::size_t DrivenCount() const { return driven_; }
  std::size_t MovedCount() const { return moved_; }

  void OnPhysicsStep() override;

 private:
  struct Car {
    AIVehicle* vehicle;
    engine::Vector3 position;
    engine::Vector3 heading;
    float halfLength;
  };
  float GapAhead(std::size_t i) const;
  bool InWay(const Car& self, const Car& other, float& along) const;
  void SwitchModes();

  engine::Handle<engine::SceneObject> focus_;
  std::vector<Car> cars_;
  TrafficGrid grid_{26.0f};
  std::size_t driven_ = 0;
  std::size_t moved_ = 0;
  bool hasFocus_ = false;
  engine::Vector3 focusAt_{0.0f};
};

}  // namespace kits

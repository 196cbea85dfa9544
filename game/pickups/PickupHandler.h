#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
}

namespace game {

// On the player's robot: stepping into a pickup spot (a trigger tagged "Pickup" with a
// PickupType) offers its vehicle, unless the robot is riding something else; stepping out
// withdraws the use button.
class PickupHandler : public engine::Component {
 public:
  static engine::Handle<PickupHandler> _localInstance;
  // The scene's handler, looked for on every call (the robot of the level may change).
  static PickupHandler* Instance();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static bool Riding();
};

}  // namespace game

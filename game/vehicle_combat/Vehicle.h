#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

// A combat vehicle's root: whether it is destroyed, and the events its parts follow (health
// refills on restore, the mech falls on destruction, the pilot dies with it). Which part's
// destruction destroys the vehicle is wired in the scene.
class Vehicle : public engine::Component {
 public:
  Event<> onDestroyed;
  Event<> onRestored;
  std::string vehicleClass;  ///< the vehicle's class by name ("Mech"); inputs may be limited to classes

  bool Destroyed() const { return destroyed; }
  /// Once: marks it destroyed and raises onDestroyed.
  virtual void Destroy();
  /// When destroyed: clears the mark and raises onRestored.
  virtual void Restore();

 private:
  bool destroyed = false;
};

}  // namespace tarsk::kestrel

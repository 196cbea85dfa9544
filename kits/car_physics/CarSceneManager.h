#pragma once
#include "engine/scene/Component.h"

namespace kits {

class CarController;

// The car kit's view of the scene: which vehicle the player drives now.
class CarSceneManager : public engine::Component {
 public:
  // The scene's manager, or nullptr when the scene has none.
  static CarSceneManager* Instance();
  // The first running car that is the player's; nullptr when the player drives none.
  CarController* ActivePlayerVehicle() const;
  // Its speed in km/h (0 when none).
  float ActivePlayerSpeedKmh() const;
};

}  // namespace kits

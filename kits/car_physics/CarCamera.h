#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/camera/CameraPullIn.h"
#include "kits/car_physics/CarController.h"

namespace kits {

// The chase camera of the player's car. Point it at a car with SetPlayerCar; disable it to
// hand the view to another camera. The field of view widens with speed. A wall behind the car
// pulls the camera in front of it.
class CarCamera : public engine::Component {
 public:
  engine::Handle<CarController> playerCar;
  float distance = 7.0f;
  float height = 2.8f;
  float minimumFOV = 55.0f;
  float maximumFOV = 75.0f;
  CameraPullIn pullIn;

  void SetPlayerCar(CarController* car) {
    playerCar = car;
    pullIn.Reset();
  }
  // The view on the same object is on exactly while this camera is.
  void OnActivate() override;
  void OnDeactivate() override;
  void OnLateFrame() override;
};

}  // namespace kits

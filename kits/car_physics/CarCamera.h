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
    playerVehicle = {};
    pullIn.Reset();
  }
  // Any other vehicle the player takes (a boat, a jet): followed the same way while no car is
  // set, from `framing` times as far and as high, for a bigger craft.
  engine::Handle<engine::SceneObject> playerVehicle;
  float framing = 1.0f;
  void SetPlayerVehicle(engine::SceneObject* vehicle, float scale = 1.0f) {
    playerCar = {};
    playerVehicle = vehicle;
    framing = scale;
    tracked_ = false;
    pullIn.Reset();
  }
  // The view on the same object is on exactly while this camera is.
  void OnActivate() override;
  void OnDeactivate() override;
  void OnLateFrame() override;

 private:
  engine::Vector3 lastFocus_{0.0f};  // where the followed vehicle was, for its speed
  bool tracked_ = false;             // lastFocus_ is of the vehicle followed now
};

}  // namespace kits

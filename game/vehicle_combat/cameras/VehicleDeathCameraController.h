#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/cameras/CameraOrbiter.h"

namespace tarsk::camera_system {
class CameraTarget;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {

class Vehicle;

// When the vehicle the camera follows is destroyed, the camera circles the wreck.
class VehicleDeathCameraController : public camera_system::CameraOrbiter {
 public:
  engine::Handle<Vehicle> targetVehicle;
  bool disableCameraCollision = true;

  void OnCreate() override;

 private:
  void OnTargetChanged(camera_system::CameraTarget* target);
  void OnVehicleDestroyed();

  Event<>::Token destroyedToken_ = 0;
};

}  // namespace tarsk::kestrel

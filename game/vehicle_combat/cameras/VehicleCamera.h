#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"

namespace tarsk::kestrel {

class Vehicle;

// The camera entity that follows a vehicle: it follows the vehicle's camera target and lets go
// of the vehicle's parts when the vehicle is destroyed. Linked to the scene's game-agent
// manager, it follows whatever vehicle the focused agent is in.
class VehicleCamera : public camera_system::CameraEntity {
 public:
  bool linkToGameAgentManager = true;
  engine::Handle<Vehicle> startingTargetVehicle;
  engine::Handle<Vehicle> targetVehicle;
  Event<Vehicle*> onTargetVehicleChanged;

  Vehicle* TargetVehicle() const { return targetVehicle.Get(); }
  /// Follows the vehicle's camera target (none for none).
  virtual void SetVehicle(Vehicle* vehicle);
  void SetCameraTarget(camera_system::CameraTarget* target) override;

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  Event<>::Token destroyedToken_ = 0;
};

}  // namespace tarsk::kestrel

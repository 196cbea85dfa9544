#pragma once
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/cameras/CameraController.h"

namespace tarsk::kestrel {

class VehicleCamera;

// A camera controller for vehicles: it takes only targets that are vehicles, and works with the
// vehicle camera it sits under. With `specifyCompatibleVehicleClasses`, only vehicles of the
// listed classes.
class VehicleCameraController : public camera_system::CameraController {
 public:
  bool specifyCompatibleVehicleClasses = false;
  std::vector<std::string> compatibleVehicleClasses;  ///< Vehicle::vehicleClass names
  engine::Handle<VehicleCamera> vehicleCamera;

  void SetCamera(camera_system::CameraEntity* entity) override;
  bool Initialize(camera_system::CameraTarget* target) override;
};

}  // namespace tarsk::kestrel

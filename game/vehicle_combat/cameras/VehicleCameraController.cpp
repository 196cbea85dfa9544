/*
 * Narrows a camera controller to vehicles: SetCamera keeps a typed handle to the vehicle camera
 * and logs an error for another kind of entity, while Initialize decides whether a target suits
 * this controller.
 */
#include "game/vehicle_combat/cameras/VehicleCameraController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/cameras/VehicleCamera.h"

namespace tarsk::kestrel {

void VehicleCameraController::SetCamera(camera_system::CameraEntity* entity) {
  CameraController::SetCamera(entity);
  vehicleCamera = dynamic_cast<VehicleCamera*>(entity);
  if (!vehicleCamera) {
    engine::Log::Error(
        "Cannot use a Vehicle Camera Controller with the Camera Entity component. Must be used with Vehicle Camera "
        "instead.");
  }
}

bool VehicleCameraController::Initialize(camera_system::CameraTarget* target) {
  // The vehicle must be on the target's own object; parents are not searched.
  const Vehicle* vehicle = target != nullptr ? target->Owner().GetComponent<Vehicle>() : nullptr;
  if (vehicle == nullptr) return false;
  // With the class filter off every vehicle is accepted; with it on, an empty list accepts none.
  return !specifyCompatibleVehicleClasses ||
         std::find(compatibleVehicleClasses.begin(), compatibleVehicleClasses.end(), vehicle->vehicleClass) !=
             compatibleVehicleClasses.end();
}

}  // namespace tarsk::kestrel

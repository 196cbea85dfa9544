#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::camera_system {
class CameraEntity;
class CameraTarget;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {

/// The camera-view keys: cycle the camera entity that follows the vehicle forward or back.
/// The entity is the one the vehicle's camera target reports it is followed by.
class PlayerInput_InputSystem_CameraControls : public VehicleInput {
 public:
  PlayerInput_InputSystem_CameraControls();

  GeneralInputAsset input;
  engine::Handle<camera_system::CameraTarget> cameraTarget;
  engine::Handle<camera_system::CameraEntity> cameraEntity;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;

 private:
  void Cycle(bool forward);
  Event<camera_system::CameraEntity*>::Token targetingToken_ = 0;
};

}  // namespace tarsk::kestrel

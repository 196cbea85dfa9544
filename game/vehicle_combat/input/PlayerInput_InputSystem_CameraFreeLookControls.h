#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::camera_system {
class CameraEntity;
class CameraTarget;
class CameraView;
class CameraViewTarget;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {

class GimbalController;

/// Free look on the action map: while "Free Look Mode" is held (in the listed views, or any
/// when none are listed) the pointer's motion turns the camera entity's gimbal; let go, or a
/// new camera or view, ends it and centres the gimbal.
class PlayerInput_InputSystem_CameraFreeLookControls : public VehicleInput {
 public:
  PlayerInput_InputSystem_CameraFreeLookControls();

  GeneralInputAsset input;
  engine::Handle<camera_system::CameraTarget> cameraTarget;
  engine::Handle<camera_system::CameraEntity> cameraEntity;
  engine::Handle<GimbalController> cameraGimbalController;
  float freeLookSpeed = 0.1f;
  bool invertFreeLookVertical = false;
  bool isFreeLookMode = false;
  std::vector<const camera_system::CameraView*> freeLookModeCameraViews;  ///< empty: every view

  void EnterFreeLookMode();
  void ExitFreeLookMode();

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;

 private:
  void SetCameraEntity(camera_system::CameraEntity* entity);
  Event<camera_system::CameraEntity*>::Token targetingToken_ = 0;
  Event<camera_system::CameraViewTarget*>::Token viewToken_ = 0;
};

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/input/CustomInput.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::camera_system {
class CameraEntity;
class CameraTarget;
class CameraView;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {

class GimbalController;
class VehicleEngines3D;

/// The vehicle camera on key bindings: cycle the views, jump to a view by its key, and look
/// around while the free-look key is held (steering cleared and engine controls held off
/// meanwhile, as configured). Lists its bindings for the controls menu.
class VehicleCameraInput : public VehicleInput, public CustomInputOwner {
 public:
  struct CameraViewInput {
    const camera_system::CameraView* view = nullptr;
    CustomInput input;
  };

  engine::Handle<camera_system::CameraEntity> cameraEntity;
  engine::Handle<camera_system::CameraTarget> cameraTarget;
  engine::Handle<GimbalController> cameraGimbalController;
  engine::Handle<VehicleEngines3D> engines;
  CustomInput cycleViewForwardInput{"Camera Controls", "Cycle camera view forward.", "RightBracket"};
  CustomInput cycleViewBackwardInput{"Camera Controls", "Cycle camera view backward.", "LeftBracket"};
  std::vector<CameraViewInput> cameraViewInputs;
  float freeLookSpeed = 1.0f;
  bool disableEngineControlsInFreeLookMode = true;
  bool clearSteeringInputsInFreeLookMode = true;
  std::vector<const camera_system::CameraView*> freeLookModeCameraViews;  ///< empty: every view
  CustomInput freeLookModeInput{"Camera Controls", "Free look mode.", "LeftShift"};
  CustomInput lookHorizontalInput = CustomInput::ForAxis("Camera Controls", "Free look horizontal.", "Mouse X");
  CustomInput lookVerticalInput = CustomInput::ForAxis("Camera Controls", "Free look vertical.", "Mouse Y");
  bool isFreeLookMode = false;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;
  void InputUpdate() override;
  void CollectCustomInputs(std::vector<CustomInput*>& out) override;

 private:
  void SetCameraEntity(camera_system::CameraEntity* entity);
  void ExitFreeLook();
  Event<camera_system::CameraEntity*>::Token targetingToken_ = 0;
};

}  // namespace tarsk::kestrel

/*
 * Turns a camera's gimbal with the mouse while isFreeLookMode is set. The action's start and
 * cancel callbacks set and clear that flag, and InputUpdate() rotates only while it is on.
 * Initialize() follows the vehicle's camera target, which leads to SetCameraEntity() for the
 * present entity and for later ones. That method in turn listens for view changes on the entity,
 * which end the mode.
 */
#include "game/vehicle_combat/input/PlayerInput_InputSystem_CameraFreeLookControls.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/input/FollowCameraTarget.h"

namespace tarsk::kestrel {

PlayerInput_InputSystem_CameraFreeLookControls::PlayerInput_InputSystem_CameraFreeLookControls() {
  UseAsset(input);
  input.CameraControls.FreeLookMode->OnStarted([this](kits::InputAction&) { EnterFreeLookMode(); });
  input.CameraControls.FreeLookMode->OnCanceled([this](kits::InputAction&) { ExitFreeLookMode(); });
}

void PlayerInput_InputSystem_CameraFreeLookControls::EnterFreeLookMode() {
  camera_system::CameraEntity* entity = cameraEntity.Get();
  if (!InputEnabled() || isFreeLookMode || entity == nullptr) return;
  // Views are compared by pointer, so the list must hold the same view objects that the entity
  // reports.
  if (!freeLookModeCameraViews.empty() &&
      std::find(freeLookModeCameraViews.begin(), freeLookModeCameraViews.end(), entity->CurrentView()) ==
          freeLookModeCameraViews.end()) {
    return;
  }
  isFreeLookMode = true;
}

void PlayerInput_InputSystem_CameraFreeLookControls::ExitFreeLookMode() {
  // Outside the mode this does nothing, so a change of view then leaves the gimbal as it is.
  if (!InputEnabled() || !isFreeLookMode) return;
  isFreeLookMode = false;
  if (GimbalController* gimbal = cameraGimbalController.Get()) gimbal->ResetGimbal(true);
}

void PlayerInput_InputSystem_CameraFreeLookControls::SetCameraEntity(camera_system::CameraEntity* entity) {
  // Another camera, or another view of this one, starts from the centre.
  ExitFreeLookMode();
  // The exit above has to come first: it centres the old camera's gimbal, whose handle is replaced
  // below.
  if (camera_system::CameraEntity* old = cameraEntity.Get()) old->onCameraViewTargetChanged.Unsubscribe(viewToken_);
  viewToken_ = 0;
  cameraEntity = entity;
  if (entity == nullptr) return;
  cameraGimbalController = entity->Owner().GetComponentInChildren<GimbalController>();
  viewToken_ = entity->onCameraViewTargetChanged.Subscribe([this](camera_system::CameraViewTarget*) { ExitFreeLookMode(); },
                                                           this);
}

bool PlayerInput_InputSystem_CameraFreeLookControls::Initialize(Vehicle* vehicle) {
  // Done before the base call, so a failed initialisation also leaves the mode off. The gimbal is
  // reset directly because ExitFreeLookMode() returns early when the mode or the input is off.
  isFreeLookMode = false;
  if (GimbalController* gimbal = cameraGimbalController.Get()) gimbal->ResetGimbal(true);
  if (!VehicleInput::Initialize(vehicle)) return false;
  FollowCameraTarget(*vehicle, cameraTarget, targetingToken_,
                     [this](camera_system::CameraEntity* entity) { SetCameraEntity(entity); }, this);
  return true;
}

void PlayerInput_InputSystem_CameraFreeLookControls::InputUpdate() {
  if (!isFreeLookMode) return;
  GimbalController* gimbal = cameraGimbalController.Get();
  if (gimbal == nullptr) return;
  engine::Vector2 delta = input.GeneralControls.MouseDelta->ReadVector2();
  // At speed 0.1 a delta of (20, 10) gives Rotate(2, -1), or Rotate(2, 1) when inverted.
  const float vertical = invertFreeLookVertical ? delta.y : -delta.y;
  gimbal->Rotate(delta.x * freeLookSpeed, vertical * freeLookSpeed);
}

}  // namespace tarsk::kestrel

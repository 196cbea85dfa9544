/*
 * Turns two key actions into view changes on the camera entity that follows the vehicle. The
 * constructor hooks up the callbacks, Initialize() links to the vehicle's camera target, and that
 * target's event keeps cameraEntity current. The work is done in callbacks, so there is no
 * InputUpdate() here.
 */
#include "game/vehicle_combat/input/PlayerInput_InputSystem_CameraControls.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"

namespace tarsk::kestrel {

PlayerInput_InputSystem_CameraControls::PlayerInput_InputSystem_CameraControls() {
  UseAsset(input);
  input.CameraControls.CycleCameraViewForward->OnPerformed([this](kits::InputAction&) { Cycle(true); });
  input.CameraControls.CycleCameraViewBack->OnPerformed([this](kits::InputAction&) { Cycle(false); });
}

void PlayerInput_InputSystem_CameraControls::Cycle(bool forward) {
  // Callbacks do not pass through the frame's CanAct() check, so the switch is tested here.
  if (!InputEnabled()) return;
  if (camera_system::CameraEntity* entity = cameraEntity.Get()) entity->CycleCameraView(forward);
}

bool PlayerInput_InputSystem_CameraControls::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  // Without this, the former vehicle's target could still change cameraEntity after a switch.
  if (camera_system::CameraTarget* old = cameraTarget.Get()) old->onCameraEntityTargeting.Unsubscribe(targetingToken_);
  targetingToken_ = 0;
  cameraTarget = vehicle->Owner().GetComponentInChildren<camera_system::CameraTarget>();
  if (camera_system::CameraTarget* target = cameraTarget.Get()) {
    targetingToken_ = target->onCameraEntityTargeting.Subscribe(
        [this](camera_system::CameraEntity* entity) { cameraEntity = entity; }, this);
    cameraEntity = target->GetCameraEntity();
  }
  return true;
}

}  // namespace tarsk::kestrel

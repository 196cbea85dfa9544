/*
 * Drives the vehicle camera from key bindings: view changes go to the camera entity, and free look
 * turns that entity's gimbal while holding back the vehicle's engines. Initialize hooks up the
 * camera target with SetCameraEntity as the callback, which keeps entity and gimbal in step.
 * InputUpdate then handles view keys, the start or end of free look, and the look itself, in that
 * order.
 */
#include "game/vehicle_combat/input/VehicleCameraInput.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/input/FollowCameraTarget.h"
#include "game/vehicle_combat/engines/VehicleEngines3D.h"

namespace tarsk::kestrel {

void VehicleCameraInput::CollectCustomInputs(std::vector<CustomInput*>& out) {
  out.push_back(&cycleViewForwardInput);
  out.push_back(&cycleViewBackwardInput);
  // These pointers lead into the vector's own elements, so adding or removing views afterwards can
  // leave a collected list dangling.
  for (CameraViewInput& v : cameraViewInputs) out.push_back(&v.input);
  out.push_back(&freeLookModeInput);
  out.push_back(&lookHorizontalInput);
  out.push_back(&lookVerticalInput);
}

void VehicleCameraInput::SetCameraEntity(camera_system::CameraEntity* entity) {
  cameraEntity = entity;
  // The entity's own gimbal; a rig without an entity keeps the one it was given.
  if (entity != nullptr) cameraGimbalController = entity->Owner().GetComponentInChildren<GimbalController>();
}

bool VehicleCameraInput::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  FollowCameraTarget(*vehicle, cameraTarget, targetingToken_,
                     [this](camera_system::CameraEntity* entity) { SetCameraEntity(entity); }, this);
  // Engines are optional: a vehicle without them still binds, and the free-look code skips the
  // steering and control steps.
  engines = vehicle->Owner().GetComponentInChildren<VehicleEngines3D>();
  return true;
}

void VehicleCameraInput::ExitFreeLook() {
  isFreeLookMode = false;
  if (GimbalController* gimbal = cameraGimbalController.Get()) gimbal->ResetGimbal(true);
  if (VehicleEngines3D* e = engines.Get(); e != nullptr && disableEngineControlsInFreeLookMode) {
    e->SetControlsDisabled(false);
  }
}

void VehicleCameraInput::InputUpdate() {
  camera_system::CameraEntity* entity = cameraEntity.Get();
  if (entity != nullptr) {
    // Forward wins when both cycle keys go down in one frame.
    if (cycleViewForwardInput.Down()) {
      entity->CycleCameraView(true);
    } else if (cycleViewBackwardInput.Down()) {
      entity->CycleCameraView(false);
    }
    for (CameraViewInput& v : cameraViewInputs) {
      // Runs after the cycle keys, so a view key pressed in the same frame is applied last. If
      // several go down together, the last in the list is.
      if (v.input.Down()) entity->SetView(v.view);
    }
  }

  if (freeLookModeInput.Down()) {
    // With a list of allowed views, free look needs a current view that is in it, so it cannot
    // start without an entity. An empty list lets it start regardless.
    const camera_system::CameraView* current = entity != nullptr ? entity->CurrentView() : nullptr;
    if (freeLookModeCameraViews.empty() ||
        (current != nullptr && std::find(freeLookModeCameraViews.begin(), freeLookModeCameraViews.end(), current) !=
                                   freeLookModeCameraViews.end())) {
      isFreeLookMode = true;
    }
  } else if (freeLookModeInput.Up() && isFreeLookMode) {
    // Reached only if free look had really started, so releasing the key after a refused start
    // does not reset the gimbal.
    ExitFreeLook();
  }

  if (!isFreeLookMode) return;
  if (GimbalController* gimbal = cameraGimbalController.Get()) {
    // Not scaled by frame time. At speed 2, axis values of 0.5 and 0.25 give Rotate(1, -0.5).
    gimbal->Rotate(lookHorizontalInput.FloatValue() * freeLookSpeed, -lookVerticalInput.FloatValue() * freeLookSpeed);
  }
  if (VehicleEngines3D* e = engines.Get()) {
    // Repeated on each update of the free look, so steering set since the last one is zeroed
    // again.
    if (clearSteeringInputsInFreeLookMode) e->SetSteeringInputs(engine::Vector3(0.0f));
    if (disableEngineControlsInFreeLookMode) e->SetControlsDisabled(true);
  }
}

}  // namespace tarsk::kestrel

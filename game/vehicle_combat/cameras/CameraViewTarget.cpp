/*
 * Warns on creation when a viewpoint has no camera view, and leaves the component as it is.
 */
#include "game/vehicle_combat/cameras/CameraViewTarget.h"

#include "engine/core/Log.h"

namespace tarsk::camera_system {

void CameraViewTarget::OnCreate() {
  if (cameraView == nullptr) {
    engine::Log::Warning(
        "Camera View Target component should have a Camera View assigned, please assign one in the inspector.");
  }
}

}  // namespace tarsk::camera_system

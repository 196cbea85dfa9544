/*
 * Polls two keys each frame and turns each press into one view step; both pressed in the same
 * frame step back, then forward.
 */
#include "game/vehicle_combat/cameras/DemoCameraViewControls.h"

#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "kits/touch_controls/TouchControls.h"

namespace tarsk::camera_system {

void DemoCameraViewControls::OnFrame() {
  CameraEntity* entity = cameraEntity.Get();
  if (entity == nullptr) return;
  if (kits::TouchControls::GetKeyDown("Left Arrow")) entity->CycleCameraView(false);
  if (kits::TouchControls::GetKeyDown("Right Arrow")) entity->CycleCameraView(true);
}

}  // namespace tarsk::camera_system

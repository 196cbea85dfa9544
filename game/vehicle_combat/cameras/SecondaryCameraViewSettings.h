#pragma once

namespace tarsk::camera_system {

class CameraView;

// What a secondary camera copies of the main camera while a given view is shown.
struct SecondaryCameraViewSettings {
  const CameraView* view = nullptr;
  bool copyFieldOfView = true;
  bool copyRotation = true;
};

}  // namespace tarsk::camera_system

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::camera_system {

class CameraEntity;

// The left and right arrow keys step the camera entity back and forth through the views.
class DemoCameraViewControls : public engine::Component {
 public:
  engine::Handle<CameraEntity> cameraEntity;

  void OnFrame() override;
};

}  // namespace tarsk::camera_system

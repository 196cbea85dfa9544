#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/cameras/SecondaryCameraViewSettings.h"

namespace engine {
class Camera;
}  // namespace engine

namespace tarsk::camera_system {

class CameraEntity;

// An extra camera (weapons, HUD) that copies the camera entity's main camera: its field of view
// and its rotation, each per view when a view has its own settings.
class SecondaryCamera : public engine::Component {
 public:
  bool findFirstCameraEntityInScene = true;
  engine::Handle<CameraEntity> cameraEntity;
  bool copyFieldOfView = true;
  bool copyRotation = true;
  std::vector<SecondaryCameraViewSettings> viewOverrideSettings;
  engine::Handle<engine::Camera> m_Camera;

  void OnCreate() override;
  void OnLateFrame() override;
};

}  // namespace tarsk::camera_system

#pragma once

namespace tarsk::camera_system {

class CameraEntity;

// A part of a vehicle that wants to know which camera entity is looking at it (none: no one).
class ICameraEntityUser {
 public:
  virtual ~ICameraEntityUser() = default;
  virtual void SetCameraEntity(CameraEntity* entity) = 0;
};

}  // namespace tarsk::camera_system

#pragma once
#include <vector>

namespace engine {
class Camera;
}  // namespace engine

namespace tarsk::camera_system {

// A part of a vehicle that draws with the cameras of the entity looking at it (empty: none).
class ICamerasUser {
 public:
  virtual ~ICamerasUser() = default;
  virtual void SetCameras(const std::vector<engine::Camera*>& cameras) = 0;
};

}  // namespace tarsk::camera_system

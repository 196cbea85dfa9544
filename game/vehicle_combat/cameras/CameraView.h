#pragma once
#include <string>
#include <utility>

namespace tarsk::camera_system {

// A kind of viewpoint (chase, cockpit, ...). Views are shared data compared by identity: hold
// them where they outlive every scene that points at them.
class CameraView {
 public:
  explicit CameraView(std::string id = "Camera View") : m_ID(std::move(id)) {}
  const std::string& ID() const { return m_ID; }

  std::string m_ID;
};

}  // namespace tarsk::camera_system

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::camera_system {

class CameraEntity;

// Takes the camera entity's rig off its own following and circles it round a point.
class CameraOrbiter : public engine::Component {
 public:
  engine::Handle<CameraEntity> m_CameraEntity;  ///< the entity on this object when unset
  engine::Vector3 orbitTargetPosition{0.0f};
  engine::Vector3 orbitRotationAxis = engine::kUp;
  engine::Vector3 orbitOffset{0.0f, 3.0f, 10.0f};
  float orbitSpeed = 20.0f;  ///< degrees per second
  bool orbiting = false;

  virtual void Orbit(const engine::Vector3& position);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnPhysicsStep() override;

 protected:
  engine::Transform* Rig() const;
};

}  // namespace tarsk::camera_system

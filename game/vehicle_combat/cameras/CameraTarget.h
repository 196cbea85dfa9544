#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace tarsk::camera_system {

class CameraEntity;
class CameraViewTarget;
class ICameraEntityUser;
class ICamerasUser;

// What a camera entity follows: a vehicle with its viewpoints, ordered by sorting index, and the
// parts that want to know which entity looks at it.
class CameraTarget : public engine::Component {
 public:
  engine::Handle<CameraEntity> cameraEntity;
  std::vector<engine::Handle<CameraViewTarget>> cameraViewTargets;
  /// Parts below this object that are camera-entity or cameras users, collected on creation.
  std::vector<engine::Handle<engine::Component>> cameraEntityUsers;
  std::vector<engine::Handle<engine::Component>> camerasUsers;
  engine::Handle<engine::SceneObject> lookTarget;  ///< own object when unset
  Event<CameraEntity*> onCameraEntityTargeting;
  Event<> onCameraFollowing;
  Event<> onCameraStoppedFollowing;
  engine::Handle<engine::Rigidbody> m_Rigidbody;

  CameraEntity* GetCameraEntity() const { return cameraEntity.Get(); }
  const std::vector<engine::Handle<CameraViewTarget>>& CameraViewTargets() const { return cameraViewTargets; }
  engine::SceneObject& LookTarget() const;
  engine::Rigidbody* Rigidbody() const { return m_Rigidbody.Get(); }

  /// Told by the entity that starts (or, with none, stops) following this target.
  void SetCamera(CameraEntity* entity);

  void OnCreate() override;
};

}  // namespace tarsk::camera_system

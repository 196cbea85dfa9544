#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/cameras/ICameraEntityUser.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace tarsk::camera_system {
class CameraView;
class CameraViewTarget;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {

// Tilts a cockpit or body part with the vehicle's motion: it rolls into turns and sideways
// movement and follows pitch and yaw a little, only in the listed camera views.
class VehicleControlAnimator : public engine::Component, public camera_system::ICameraEntityUser {
 public:
  std::vector<const camera_system::CameraView*> cameraViews;  ///< empty: every view
  engine::Handle<engine::Rigidbody> m_Rigidbody;  ///< the first body under the vehicle's root when unset
  float animationLerpSpeed = 0.5f;
  bool activated = true;
  float sideRotationToRoll = 20.0f;
  float sideMovementToRoll = -0.15f;
  float verticalTurnFollowing = 8.0f;
  float sideTurnFollowing = 5.0f;
  engine::Handle<camera_system::CameraEntity> cameraEntity;

  void SetCameraEntity(camera_system::CameraEntity* entity) override;
  void OnCameraViewChanged(camera_system::CameraViewTarget* viewTarget);

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Event<camera_system::CameraViewTarget*>::Token viewToken_ = 0;
};

}  // namespace tarsk::kestrel

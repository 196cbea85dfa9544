#pragma once
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace tarsk::camera_system {

class CameraController;
class CameraTarget;
class CameraView;
class CameraViewTarget;

// The player's camera rig. It follows one camera target through one of the target's view
// targets, smoothing position and rotation, unless a camera controller claims the target; it
// keeps the camera out of walls with a sphere cast from the target's look point.
class CameraEntity : public engine::Component {
 public:
  engine::Handle<CameraTarget> startingCameraTarget;
  engine::Handle<CameraTarget> cameraTarget;
  engine::Handle<engine::Camera> mainCamera;  ///< the first camera below when unset, else the scene's main
  std::vector<engine::Handle<engine::Camera>> cameras;  ///< the main camera when empty
  bool cameraControlEnabled = true;
  float defaultFieldOfView = 60.0f;
  bool cameraCollisionEnabled = true;
  bool ignoreTriggerColliders = true;
  engine::LayerMask collisionMask = engine::LayerMasks::kEverything;
  const CameraView* startingView = nullptr;
  bool controllerOverriding = false;
  std::vector<engine::Handle<CameraController>> cameraControllers;  ///< all below, on creation
  engine::Handle<CameraViewTarget> currentViewTarget;
  bool hasCameraViewTarget = false;
  Event<CameraTarget*> onCameraTargetChanged;
  Event<CameraViewTarget*> onCameraViewTargetChanged;

  CameraTarget* GetCameraTarget() const { return cameraTarget.Get(); }
  engine::Camera* MainCamera() const { return mainCamera.Get(); }
  const std::vector<engine::Camera*>& Cameras() const;
  virtual bool CameraControlEnabled() const { return cameraControlEnabled; }
  /// Also switches every controller's own following.
  virtual void SetCameraControlEnabled(bool enabled);
  float DefaultFieldOfView() const { return defaultFieldOfView; }
  bool CameraCollisionEnabled() const { return cameraCollisionEnabled; }
  void SetCameraCollisionEnabled(bool enabled) { cameraCollisionEnabled = enabled; }
  bool IgnoreTriggerColliders() const { return ignoreTriggerColliders; }
  engine::LayerMask CollisionMask() const { return collisionMask; }
  void SetCollisionMask(engine::LayerMask mask) { collisionMask = mask; }
  CameraViewTarget* CurrentViewTarget() const { return currentViewTarget.Get(); }
  bool HasCameraViewTarget() const { return hasCameraViewTarget && currentViewTarget; }
  /// The current view target's view, or none.
  const CameraView* CurrentView() const;

  virtual void SetCameraTarget(CameraTarget* target);
  virtual void CycleCameraView(bool forward);
  virtual void SetCameraViewTarget(CameraViewTarget* viewTarget);
  virtual void SetView(const CameraView* view);
  virtual void SetFieldOfView(float fieldOfView);

  // The following steps, shared with the controllers that move the rig with their own fields.
  static void FollowStep(engine::Transform& rig, const CameraViewTarget& viewTarget);
  static void LateFollowStep(engine::Transform& rig, const CameraViewTarget& viewTarget);
  /// Moves the rig onto the first surface between the target's look point and the rig.
  void CameraCollisionStep();

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  bool OwnFollowing() const;
  bool TargetHasBody() const;
  void SelectNone();
  engine::Sequence AfterPhysicsRoutine();

  mutable std::vector<engine::Camera*> cameraList_;
  engine::SequenceId afterPhysics_;
};

}  // namespace tarsk::camera_system

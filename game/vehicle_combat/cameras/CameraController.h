#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::camera_system {

class CameraEntity;
class CameraTarget;
class CameraView;
class CameraViewTarget;

// A way of moving the camera entity's rig that claims the targets it can handle. While it holds
// a target, the entity's own following stands aside; the base controller follows the current
// view target the way the entity does.
class CameraController : public engine::Component {
 public:
  engine::Handle<CameraEntity> cameraEntity;
  const CameraView* startingView = nullptr;
  bool defaultToFirstAvailableView = false;
  bool controllerEnabled = true;
  bool initialized = false;

  virtual void SetCamera(CameraEntity* entity);
  virtual void OnCameraTargetChanged(CameraTarget* target);
  /// Whether this controller takes the target; the base takes any.
  virtual bool Initialize(CameraTarget* target);
  virtual void OnCameraViewTargetChanged(CameraViewTarget* viewTarget);
  virtual void CameraControllerFixedUpdate();
  virtual void CameraControllerUpdate();
  virtual void CameraControllerLateUpdate();

  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnLateFrame() override;

 protected:
  /// Initialised and enabled, with an entity that has a target and a view target.
  bool Running() const;
  bool TargetHasBody() const;

 private:
  Event<CameraViewTarget*>::Token viewToken_ = 0;
};

}  // namespace tarsk::camera_system

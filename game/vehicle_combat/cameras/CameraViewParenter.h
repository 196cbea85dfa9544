#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/cameras/CameraViewParentingItem.h"

namespace tarsk::camera_system {

class CameraEntity;
class CameraViewTarget;

// Moves parts (a cockpit display, the pilot's hands) between parents when the camera view
// changes: under a given object, under the main camera, or to the scene root.
class CameraViewParenter : public engine::Component {
 public:
  engine::Handle<CameraEntity> cameraEntity;
  const CameraView* initialCameraView = nullptr;
  std::vector<CameraViewParentingItem> cameraViewParentingItems;

  virtual void SetCameraEntity(CameraEntity* entity);
  virtual void OnCameraViewTargetChanged(CameraViewTarget* viewTarget);
  virtual void OnCameraViewChanged(const CameraView* view);

  void OnCreate() override;

 private:
  Event<CameraViewTarget*>::Token viewToken_ = 0;
};

}  // namespace tarsk::camera_system

#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/cameras/CameraViewParentType.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::camera_system {

class CameraView;

// One part moved when a view is shown: where it is hung and its local pose there.
struct CameraViewParentingItem {
  engine::Handle<engine::SceneObject> m_Transform;  ///< the part that is moved
  std::vector<const CameraView*> cameraViews;
  CameraViewParentType parentType = CameraViewParentType::Transform;
  engine::Handle<engine::SceneObject> parentTransform;
  bool setLocalPosition = true;
  engine::Vector3 localPosition{0.0f};
  bool setLocalRotation = true;
  engine::Vector3 localRotationEulerAngles{0.0f};  ///< degrees
  bool setLocalScale = false;
  engine::Vector3 localScale{1.0f};
};

}  // namespace tarsk::camera_system

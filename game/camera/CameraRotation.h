#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A free orbit on the drag axes ("Mouse X", "Mouse Y"): yaw without limit, pitch within
// -90..90 degrees, set on the pivot each frame.
class CameraRotation : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> cameraPivot;  // turned by its transform
  float rotationSpeed = 5.0f;
  float rotationX = 0.0f;
  float rotationY = 0.0f;

  void OnFrame() override;
};

}  // namespace game

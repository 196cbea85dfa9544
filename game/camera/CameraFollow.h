#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A smoothed follow: after each frame's updates the camera closes `smoothSpeed` of the gap to
// the target plus `offset` (12.5 % a frame by default, so the lag depends on the frame rate).
class CameraFollow : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;  // followed by its transform
  float smoothSpeed = 0.125f;
  engine::Vector3 offset{0.0f};

  void OnLateFrame() override;
};

}  // namespace game

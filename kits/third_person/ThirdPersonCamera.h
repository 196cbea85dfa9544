#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace kits {

// The camera that follows a character from behind and above. Disable it to leave the view to
// another camera; retarget it to follow another object. Smoothing runs after animation, so
// the target has moved for this frame.
class ThirdPersonCamera : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;
  float defaultDistance = 6.0f;
  float height = 2.5f;
  float rotationOffsetX = 12.0f;  ///< degrees looking down
  float smoothRotation = 8.0f;    ///< 0 = snap
  bool lockCamera = false;        ///< keeps the current yaw instead of following the target's
  std::string currentStateName = "Default";

  void SetTarget(engine::Transform* newTarget);
  void ChangeState(const std::string& name, bool forced = true);
  // The view on the same object is on exactly while this camera is.
  void OnActivate() override;
  void OnDeactivate() override;
  void OnLateFrame() override;

 private:
  float yaw_ = 0.0f;
  bool placed_ = false;
};

}  // namespace kits

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {
class RigidbodyCharacterController;
}  // namespace tarsk::kestrel

namespace content {

// The combat mech's gait, made in code: the legs swing and lift in turn with the distance the
// body covers, so the feet come down (and the footfalls sound) in step with the walk, and they
// stand still when it stops. In the air the legs hang straight.
class CombatMechLegs : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::RigidbodyCharacterController> legs;
  engine::Handle<engine::SceneObject> leftHip;
  engine::Handle<engine::SceneObject> rightHip;
  float hipHeight = 2.6f;     ///< metres above the origin
  float strideLength = 4.0f;  ///< metres per full step cycle
  float swingDegrees = 24.0f;
  float footLift = 0.45f;  ///< metres at the top of a step
  float phase = 0.0f;      ///< radians

  void OnLateFrame() override;
};

}  // namespace content

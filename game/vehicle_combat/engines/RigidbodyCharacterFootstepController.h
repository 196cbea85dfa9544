#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

// Tells when a walking mech's foot comes down: once each time the foot's height in this
// object's space drops to the threshold, again only after it has risen above it.
class RigidbodyCharacterFootstepController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> leftFoot;
  engine::Handle<engine::SceneObject> rightFoot;
  float footstepDownHeightThreshold = 0.1f;
  bool leftFootDown = false;
  bool rightFootDown = false;
  int nextFoot = 0;  ///< 0 left, 1 right: the foot expected down next
  Event<> onLeftFootDown;
  Event<> onRightFootDown;

  void OnLateFrame() override;

 private:
  void CheckFoot(const engine::SceneObject* foot, bool& down, Event<>& onDown, int footIndex);
};

}  // namespace tarsk::kestrel

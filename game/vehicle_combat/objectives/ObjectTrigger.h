#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

// Fires when the watched object comes within a distance (once per approach, again after a reset
// when it goes away) or enters the trigger volume on this object (every time).
class ObjectTrigger : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> triggerObject;  ///< the object watched
  bool triggered = false;  ///< the distance trigger fired and was not reset
  bool triggerObjectWithinDistance = false;
  bool distanceTrigger = false;
  float triggerDistance = 500.0f;
  bool resetOnDistanceExceeded = true;
  bool resetOnTriggerExit = true;
  Event<> onTriggered;
  Event<> onTriggerReset;

  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool IsWatched(engine::Collider& other) const;
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/resources/ResourceContainerBase.h"

namespace engine {
class Image;
}  // namespace engine

namespace tarsk::resource_system {

// Fires once when a container's level stays past a threshold for longer than a delay (heat
// above the limit too long, and the weapon jams); crossing back resets the wait.
class ResourceContainerThresholdTrigger : public engine::Component {
 public:
  engine::Handle<ResourceContainerBase> container;
  float threshold = 100.0f;
  float lastLevel = 0.0f;
  bool greaterThan = true;
  float eventDelay = 5.0f;  ///< seconds
  engine::Handle<engine::Image> thresholdFillBar;  ///< optional: level ÷ threshold
  bool resetTriggerOnEnable = true;
  double timerStartTime = 0.0;
  bool timerStarted = false;
  tarsk::Event<> onThresholdCrossed, onThresholdReturned, onTriggered;
  bool triggered = false;

  virtual void CheckThreshold();
  virtual void OnThresholdCrossed();
  virtual void OnThresholdReturned();

  void OnActivate() override;
  void OnFrame() override;
  void OnLateFrame() override;
};

}  // namespace tarsk::resource_system

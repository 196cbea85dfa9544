#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/objectives/ObjectiveController.h"

namespace tarsk::objectives_system {

// A mission's objectives: reports when all of them are completed, again on each later
// completion while they all stay completed.
class ObjectivesManager : public engine::Component {
 public:
  std::vector<engine::Handle<ObjectiveController>> objectiveControllers;
  Event<> onObjectivesCompleted;

  virtual void CheckCompleted();

  void OnCreate() override;
};

}  // namespace tarsk::objectives_system

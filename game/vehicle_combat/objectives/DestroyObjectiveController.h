#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/objectives/ObjectiveController.h"

namespace tarsk::objectives_system {

// Destroy every target. A target whose object is gone altogether counts as destroyed.
class DestroyObjectiveController : public ObjectiveController {
 public:
  std::vector<engine::Handle<kestrel::Damageable>> targets;

  const std::vector<engine::Handle<kestrel::Damageable>>& Targets() const { return targets; }

  int NumSubObjectives() const override { return static_cast<int>(targets.size()); }
  int NumSubObjectivesCompleted() const override;
  /// Restores every target (refilled), then resets the objective.
  void ResetObjective() override;
  /// Every target destroyed; true for no targets.
  bool IsCompleted() const override;

  void OnCreate() override;
};

}  // namespace tarsk::objectives_system

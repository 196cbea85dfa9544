#pragma once
#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::objectives_system {

// One objective of a mission. It completes through its own check and goes back only when reset;
// the kinds of objective say what "completed" means.
class ObjectiveController : public engine::Component {
 public:
  Event<> onChanged;    ///< after every change of the objective's state
  Event<> onCompleted;  ///< each time a check finds it completed
  Event<> onReset;
  bool completed = false;

  virtual bool Completed() const { return completed; }
  virtual int NumSubObjectives() const { return 1; }
  virtual int NumSubObjectivesCompleted() const { return 0; }
  virtual void SetObjectiveCompleted();
  virtual void ResetObjective();
  /// Completes it when IsCompleted() says so.
  virtual void CheckIsCompleted();
  virtual bool IsCompleted() const { return false; }
  /// Something the objective depends on changed: check, then tell the listeners.
  virtual void OnObjectiveChanged();
};

}  // namespace tarsk::objectives_system

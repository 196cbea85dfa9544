/*
 * Holds an objective's completed flag and announces its changes. OnObjectiveChanged starts the
 * check, and derived kinds decide the result through IsCompleted.
 */
#include "game/vehicle_combat/objectives/ObjectiveController.h"

namespace tarsk::objectives_system {

void ObjectiveController::SetObjectiveCompleted() {
  completed = true;
  onCompleted.Invoke();
}

void ObjectiveController::ResetObjective() {
  completed = false;
  onReset.Invoke();
}

void ObjectiveController::CheckIsCompleted() {
  if (IsCompleted()) SetObjectiveCompleted();
}

void ObjectiveController::OnObjectiveChanged() {
  // The check goes first, so onChanged listeners read an up-to-date completed flag.
  CheckIsCompleted();
  onChanged.Invoke();
}

}  // namespace tarsk::objectives_system

/*
 * Listens to its objectives and, whenever one completes, checks the whole list before raising its
 * own event.
 */
#include "game/vehicle_combat/objectives/ObjectivesManager.h"

namespace tarsk::objectives_system {

void ObjectivesManager::OnCreate() {
  for (const auto& h : objectiveControllers) {
    if (ObjectiveController* o = h.Get()) o->onCompleted.Subscribe([this] { CheckCompleted(); }, this);
  }
}

void ObjectivesManager::CheckCompleted() {
  for (const auto& h : objectiveControllers) {
    const ObjectiveController* o = h.Get();
    // An objective that is gone does not hold the others back.
    if (o != nullptr && !o->Completed()) return;
  }
  onObjectivesCompleted.Invoke();
}

}  // namespace tarsk::objectives_system

/*
 * Completes when no target is left standing, judged afresh from the target list each time instead
 * of from a running count. Each target's onDestroyed calls OnObjectiveChanged, which leads back to
 * IsCompleted here.
 */
#include "game/vehicle_combat/objectives/DestroyObjectiveController.h"

#include <algorithm>

namespace tarsk::objectives_system {

namespace {
bool Down(const engine::Handle<kestrel::Damageable>& h) {
  const kestrel::Damageable* d = h.Get();
  return d == nullptr || d->Destroyed();
}
}  // namespace

void DestroyObjectiveController::OnCreate() {
  for (const auto& h : targets) {
    // Only targets listed at this moment are subscribed to.
    if (kestrel::Damageable* d = h.Get()) d->onDestroyed.Subscribe([this] { OnObjectiveChanged(); }, this);
  }
}

int DestroyObjectiveController::NumSubObjectivesCompleted() const {
  return static_cast<int>(std::count_if(targets.begin(), targets.end(), Down));
}

bool DestroyObjectiveController::IsCompleted() const { return std::all_of(targets.begin(), targets.end(), Down); }

void DestroyObjectiveController::ResetObjective() {
  for (const auto& h : targets) {
    // Targets come back before the base class fires onReset, so its listeners find them restored.
    if (kestrel::Damageable* d = h.Get()) d->Restore(true);
  }
  ObjectiveController::ResetObjective();
}

}  // namespace tarsk::objectives_system

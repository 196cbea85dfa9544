/*
 * Waits out a delay in a sequence, then hands the rumble settings to the shared manager.
 */
#include "game/vehicle_combat/effects/AddRumble.h"

#include "game/vehicle_combat/effects/RumbleManager.h"

namespace tarsk::effects {

void AddRumble::OnActivate() {
  if (runOnEnable) Run();
}

void AddRumble::Run(float delaySeconds) {
  if (!IsActiveAndEnabled()) return;
  StartSequence(RunAfter(delaySeconds));
}

engine::Sequence AddRumble::RunAfter(float delaySeconds) {
  co_await engine::WaitSeconds{delaySeconds};
  // Manager and position are read after the wait, so a moving object rumbles where it is by then.
  if (RumbleManager* manager = RumbleManager::Instance()) {
    manager->AddRumble(distanceBased, GetTransform().Position(), maxLevel, duration, rumbleCurve);
  }
}

}  // namespace tarsk::effects

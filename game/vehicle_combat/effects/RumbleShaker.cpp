#include "game/vehicle_combat/effects/RumbleShaker.h"

#include "game/vehicle_combat/effects/RumbleManager.h"

namespace tarsk::effects {

// At scene start rather than creation, so a manager made after the shaker is still found.
void RumbleShaker::OnSceneStart() {
  if (RumbleManager* manager = RumbleManager::Instance()) {
    manager->onRumble.Subscribe([this](float level) { Shake(level); }, this);
  }
}

}  // namespace tarsk::effects

#pragma once
#include "game/vehicle_combat/effects/Shaker.h"

namespace tarsk::effects {

// A shaker driven by the scene's rumble level.
class RumbleShaker : public Shaker {
 public:
  void OnSceneStart() override;
};

}  // namespace tarsk::effects

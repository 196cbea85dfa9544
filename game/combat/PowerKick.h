#pragma once
#include "game/combat/StrikeVolume.h"

namespace game {

// A kung-fu strike: an enemy it meets is knocked along the fighter's facing, a car is knocked
// along the strike's own direction through its damage receiver.
class PowerKick : public StrikeVolume {
 public:
  static constexpr float kEnemyPush = 25.0f;
  static constexpr float kVehiclePush = 50.0f;

 protected:
  void Strike(engine::Collider& other) override;
};

}  // namespace game

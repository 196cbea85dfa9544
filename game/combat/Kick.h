#pragma once
#include "game/combat/StrikeVolume.h"

namespace game {

// The robot's body attack (a knee, a kick): an enemy or car it meets is knocked away from the
// kicker.
class Kick : public StrikeVolume {
 public:
  static constexpr float kEnemyPush = 75.0f;
  static constexpr float kVehiclePush = 100.0f;

 protected:
  void Strike(engine::Collider& other) override;
};

}  // namespace game

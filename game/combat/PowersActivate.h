#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// The HUD's power buttons call this; it hands each press to the robot in play. Without a
// robot in the scene a press does nothing.
class PowersActivate : public engine::Component {
 public:
  void TriggerSuperKick();
  void TriggerSuperPower(const std::string& power);
  void TriggerBodyAttack(const std::string& _attackName);
  void TriggerHammer();
};

}  // namespace game

#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Selectable;
}  // namespace engine

namespace game {

// The HUD's power buttons call this; it hands each press to the robot in play. Without a
// robot in the scene a press does nothing.
class PowersActivate : public engine::Component {
 public:
  void TriggerSuperKick();
  void TriggerSuperPower(const std::string& power);
  void TriggerBodyAttack(const std::string& _attackName);
  void TriggerHammer();
  // The octopus form's powers ("JumpAttack", "Spin"), while it is the form in play.
  void OctopusPower(const std::string& power);

  engine::Handle<engine::Selectable> octopusSpinBtn;  ///< locked while the octopus spins
};

}  // namespace game

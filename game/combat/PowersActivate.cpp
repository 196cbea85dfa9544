#include "game/combat/PowersActivate.h"

#include "game/combat/PowersHandler.h"

namespace game {

void PowersActivate::TriggerSuperKick() {
  if (PowersHandler* powers = PowersHandler::instance()) powers->TriggerSuperKick();
}

void PowersActivate::TriggerSuperPower(const std::string& power) {
  if (PowersHandler* powers = PowersHandler::instance()) powers->TriggerSuperPower(power);
}

void PowersActivate::TriggerBodyAttack(const std::string& _attackName) {
  if (PowersHandler* powers = PowersHandler::instance()) powers->TriggerBodyAttack(_attackName);
}

void PowersActivate::TriggerHammer() {
  if (PowersHandler* powers = PowersHandler::instance()) powers->TriggerHammer();
}

}  // namespace game

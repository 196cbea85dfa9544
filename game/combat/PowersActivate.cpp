/*
 * Passes HUD power presses to the handler of the form in play. The robot calls go through
 * PowersHandler::instance() and the octopus call through the object MainManager holds; each does
 * nothing when its target is missing.
 */
#include "game/combat/PowersActivate.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "game/combat/OctopusPowerHandler.h"
#include "game/combat/PowersHandler.h"
#include "game/session/MainManager.h"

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

void PowersActivate::OctopusPower(const std::string& power) {
  MainManager* main = MainManager::instance.Get();
  engine::SceneObject* octopus = main != nullptr ? main->octopus.Get() : nullptr;
  if (octopus == nullptr || !octopus->IsActiveInHierarchy()) return;
  OctopusPowerHandler& handler = OctopusPowerHandler::Of(*octopus);
  // The handler gets the HUD's spin button before the power runs, and only if it has none, so one
  // set elsewhere is kept.
  if (!handler.spinPowerBtn) handler.spinPowerBtn = octopusSpinBtn;
  handler.PerformSuperPower(power);
}

}  // namespace game

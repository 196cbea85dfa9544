/*
 * Connects named animation events to the session's transformation steps. The constructor exposes
 * each Complete method under its own name; when an event calls one, it forwards through the
 * Complete helper to a MainManager member function. The handler keeps no state of its own, so the
 * outcome of a transformation is decided entirely in MainManager.
 */
#include "game/session/TransformAnimationHandler.h"

#include "engine/animation/PartMorph.h"
#include "engine/scene/SceneObject.h"
#include "game/session/MainManager.h"

namespace game {
namespace {
// Takes the step as a member pointer so the null check stands in one place. With no live session
// the event is dropped.
void Complete(void (MainManager::*step)()) {
  if (MainManager* main = MainManager::instance.Get()) (main->*step)();
}
}  // namespace

TransformAnimationHandler::TransformAnimationHandler() {
  // Events find their method by these strings, so a new transition needs a row here as well as a
  // method, and a renamed one must keep its event's spelling.
  const std::pair<const char*, void (TransformAnimationHandler::*)()> events[] = {
      {"CompleteRobotToCar", &TransformAnimationHandler::CompleteRobotToCar},
      {"CompleteCarToRobot", &TransformAnimationHandler::CompleteCarToRobot},
      {"CompleteRobotToBus", &TransformAnimationHandler::CompleteRobotToBus},
      {"CompleteBusToRobot", &TransformAnimationHandler::CompleteBusToRobot},
      {"CompleteRobotToCarTwo", &TransformAnimationHandler::CompleteRobotToCarTwo},
      {"CompleteCarTwoToRobot", &TransformAnimationHandler::CompleteCarTwoToRobot},
      {"CompleteRobotToOctopus", &TransformAnimationHandler::CompleteRobotToOctopus},
      {"CompleteOctopusToRobot", &TransformAnimationHandler::CompleteOctopusToRobot},
      {"CompleteRobotToDino", &TransformAnimationHandler::CompleteRobotToDino},
      {"CompleteDinoToRobot", &TransformAnimationHandler::CompleteDinoToRobot},
  };
  // The init capture copies the member pointer into the lambda: the table is a local that ends
  // with the constructor, and C++17 does not let a lambda capture a structured binding directly.
  for (const auto& [name, op] : events) ExposeMethod(name, [this, op = op] { (this->*op)(); });
}

// Runs on every activation, so a robot model changed since the last show is picked up. An object
// without a PartMorph is left as it is.
void TransformAnimationHandler::OnActivate() {
  if (auto* show = Owner().GetComponent<engine::PartMorph>()) show->SetVariant(MainManager::RobotModel());
}

void TransformAnimationHandler::CompleteRobotToCar() { Complete(&MainManager::ShowCarFromRobot); }
void TransformAnimationHandler::CompleteCarToRobot() { Complete(&MainManager::showRobotFromCar); }
// The Bus events lead to the session's Dragon steps, here and on the way back.
void TransformAnimationHandler::CompleteRobotToBus() { Complete(&MainManager::ShowDragonFromRobot); }
void TransformAnimationHandler::CompleteBusToRobot() { Complete(&MainManager::showRobotFromDragon); }
void TransformAnimationHandler::CompleteRobotToCarTwo() { Complete(&MainManager::ShowCarTwoFromRobot); }
void TransformAnimationHandler::CompleteCarTwoToRobot() { Complete(&MainManager::showRobotFromCarTwo); }
void TransformAnimationHandler::CompleteRobotToOctopus() { Complete(&MainManager::ShowOctopusFromRobot); }
void TransformAnimationHandler::CompleteOctopusToRobot() { Complete(&MainManager::ShowRobotFromOctopus); }
void TransformAnimationHandler::CompleteRobotToDino() { Complete(&MainManager::ShowDinoFromRobot); }
void TransformAnimationHandler::CompleteDinoToRobot() { Complete(&MainManager::ShowRobotFromDino); }

}  // namespace game

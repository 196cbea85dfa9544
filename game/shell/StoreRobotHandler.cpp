/*
 * Picks the body's material from a list by index, taken from PlayerSelection on activation or
 * passed by a caller of the exposed ChangeMaterial.
 */
#include "game/shell/StoreRobotHandler.h"

#include "engine/core/CheckFailure.h"
#include "game/shell/PlayerSelection.h"

namespace game {

StoreRobotHandler::StoreRobotHandler() {
  ExposeMethod<int>("ChangeMaterial", [this](const int& i) { ChangeMaterial(i); });
}

void StoreRobotHandler::OnActivate() { ChangeMaterial(PlayerSelection::selectedPlayerIndex); }

void StoreRobotHandler::ChangeMaterial(int index) {
  engine::Contained("StoreRobotHandler ChangeMaterial", [&] { body->SetMaterial(engine::At(mat, index)); });
}

}  // namespace game

/*
 * Activates the object in Game once this component is created.
 */
#include "game/shell/StartGame.h"

namespace game {

void StartGame::OnCreate() { Game->SetActive(true); }

}  // namespace game

/*
 * Reads the static menu mode at each activation; other modes leave the object untouched.
 */
#include "game/shell/EnableModeGame.h"

#include "game/shell/MainMenuManager.h"

namespace game {

void EnableModeGame::OnActivate() {
  const int mode = MainMenuManager::modeIndex;
  if (mode == 0 || mode == 1 || mode == 3 || mode == 4) robotGame->SetActive(true);
}

}  // namespace game

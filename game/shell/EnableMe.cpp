/*
 * Turns one configured object on at creation; `game` must be set.
 */
#include "game/shell/EnableMe.h"

namespace game {

void EnableMe::OnCreate() { game->SetActive(true); }

}  // namespace game

/*
 * Numbers the forms that a PlayerSkinHandler can be set to.
 */
#pragma once

namespace game {

enum class PlayerSkin { robot = 0, monsterTruck = 1, dragon = 2 };

}  // namespace game

/*
 * Hands each strike to StrikeHits::Push with an enemy and a vehicle strength.
 */
#include "game/combat/PowerPunch.h"

#include "game/combat/StrikeHits.h"

namespace game {

void PowerPunch::Strike(engine::Collider& other) { StrikeHits::Push(*this, other, kEnemyPush, kVehiclePush); }

}  // namespace game

/*
 * Hands each strike to StrikeHits::Push with the kick's two strengths.
 */
#include "game/combat/PowerKick.h"

#include "game/combat/StrikeHits.h"

namespace game {

void PowerKick::Strike(engine::Collider& other) { StrikeHits::Push(*this, other, kEnemyPush, kVehiclePush); }

}  // namespace game

/*
 * Shared by all assigners; airplane_1 stands until one is activated.
 */
#include "game/activities/AircraftAssigner.h"

namespace game {

Aircraft AircraftAssigner::selectedAircraft = Aircraft::airplane_1;

}  // namespace game

#pragma once

namespace game {

// Which vehicle a pickup spot lends.
enum class PickupCategory { Boat_Vehicle = 0, F1_Vehicle = 1, Jet_Vehicle = 2 };

}  // namespace game

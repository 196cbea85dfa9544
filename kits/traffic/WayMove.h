#pragma once

namespace kits {

// The lane a traffic driver was put in, as the spawner hands it out: Left and Right are the two
// lanes of a two-way road, Center is the middle of a one-way one. Which way the driver runs is
// its own pair of nodes (from, to); this only tells the lanes apart.
enum class WayMove { Center = 1, Right = 2, Left = 3 };

}  // namespace kits

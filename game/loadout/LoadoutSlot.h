#pragma once
#include <cstdint>
#include <vector>

namespace tarsk::kestrel {

// One loadout: a combat vehicle and, per module mount of that vehicle in mount order, the
// module on it. Indices point into the catalogue; -1 means none.
struct LoadoutSlot {
  std::int32_t selectedVehicleIndex = 0;
  std::vector<std::int32_t> selectedModules;

  friend bool operator==(const LoadoutSlot&, const LoadoutSlot&) = default;
};

}  // namespace tarsk::kestrel

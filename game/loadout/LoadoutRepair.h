#pragma once
#include <cstdint>
#include <functional>

#include "game/loadout/LoadoutData.h"

namespace tarsk::kestrel {

// Fits loadout data read from the file to the catalogue in use: indices that name nothing
// become -1 (none), module lists match the vehicle's mounts, exclusive vehicles and modules
// are kept to one use, and the chosen slot is a real one. Stored data is never rejected, only
// mended.
struct LoadoutRepair {
  std::int32_t vehicleCount = 0;
  std::int32_t moduleCount = 0;
  /// Module mounts of the catalogue vehicle at an index within vehicleCount.
  std::function<std::int32_t(std::int32_t vehicleIndex)> mountCount;
  bool exclusiveVehicles = false;
  bool exclusiveModules = false;
  bool loadSelectedSlot = true;

  /// Mends `data` in place; true when a stored value had to change.
  bool Apply(LoadoutData& data) const;
};

}  // namespace tarsk::kestrel

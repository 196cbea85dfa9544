#include "game/loadout/LoadoutRepair.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tarsk::kestrel {

namespace {

// Catalogue counts are never negative, and file indices below -1 mean none like -1 does.
std::int32_t FitIndex(std::int32_t index, std::int32_t count) { return (index < 0 || index >= count) ? -1 : index; }

}  // namespace

bool LoadoutRepair::Apply(LoadoutData& data) const {
  const LoadoutData before = data;

  std::unordered_set<std::int32_t> heldVehicles;
  for (LoadoutSlot& slot : data.Slots) {
    slot.selectedVehicleIndex = FitIndex(slot.selectedVehicleIndex, vehicleCount);
    if (exclusiveVehicles && slot.selectedVehicleIndex >= 0 && !heldVehicles.insert(slot.selectedVehicleIndex).second) {
      slot.selectedVehicleIndex = -1;
    }
  }

  for (LoadoutSlot& slot : data.Slots) {
    if (slot.selectedVehicleIndex < 0) {
      slot.selectedModules.clear();
      continue;
    }
    const std::int32_t mounts = mountCount ? std::max<std::int32_t>(mountCount(slot.selectedVehicleIndex), 0) : 0;
    slot.selectedModules.resize(static_cast<std::size_t>(mounts), -1);
  }

  // With exclusive modules, an index used by an earlier slot goes; within one slot only the
  // last of several equal entries stays.
  std::unordered_set<std::int32_t> usedBefore;
  for (LoadoutSlot& slot : data.Slots) {
    if (slot.selectedVehicleIndex < 0) continue;
    for (std::int32_t& m : slot.selectedModules) m = FitIndex(m, moduleCount);
    if (!exclusiveModules) continue;
    std::unordered_map<std::int32_t, int> remaining;
    for (std::int32_t m : slot.selectedModules) {
      if (m >= 0) ++remaining[m];
    }
    for (std::int32_t& m : slot.selectedModules) {
      if (m < 0) continue;
      if (usedBefore.count(m) > 0 || remaining[m] > 1) {
        --remaining[m];
        m = -1;
      }
    }
    for (std::int32_t m : slot.selectedModules) {
      if (m >= 0) usedBefore.insert(m);
    }
  }

  const std::int32_t slots = static_cast<std::int32_t>(std::min<std::size_t>(data.Slots.size(), INT32_MAX));
  if (slots > 0 && loadSelectedSlot) {
    if (data.selectedSlotIndex < 0 || data.selectedSlotIndex >= slots) data.selectedSlotIndex = 0;
  } else {
    data.selectedSlotIndex = slots > 0 ? 0 : -1;
  }

  // Choosing slot 0 because stored choices are not kept is policy, not a repair.
  if (!loadSelectedSlot) return data.Slots != before.Slots;
  return data != before;
}

}  // namespace tarsk::kestrel

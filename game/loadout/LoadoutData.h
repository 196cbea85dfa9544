#pragma once
#include <cstdint>
#include <vector>

#include "game/loadout/LoadoutSlot.h"

namespace tarsk::kestrel {

// Every loadout slot and which one is chosen (-1: none). This is what the loadout file holds.
struct LoadoutData {
  std::int32_t selectedSlotIndex = -1;
  std::vector<LoadoutSlot> Slots;

  /// The chosen slot, or nullptr when none is chosen or the index is out of range.
  LoadoutSlot* SelectedSlot() {
    if (selectedSlotIndex < 0 || static_cast<std::size_t>(selectedSlotIndex) >= Slots.size()) return nullptr;
    return &Slots[static_cast<std::size_t>(selectedSlotIndex)];
  }
  const LoadoutSlot* SelectedSlot() const { return const_cast<LoadoutData*>(this)->SelectedSlot(); }

  friend bool operator==(const LoadoutData&, const LoadoutData&) = default;
};

}  // namespace tarsk::kestrel

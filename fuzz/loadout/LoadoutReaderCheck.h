#pragma once
// What must hold for any bytes handed to the loadout file reader: it returns data or a reason,
// never both and never neither; data it returns writes out and reads back the same; and the
// repair against a catalogue leaves only indices the catalogue has, one module entry per mount,
// exclusive choices used once, a real chosen slot, and nothing left to repair. A broken rule
// stops the process, so a fuzzer or a test sees it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "game/loadout/LoadoutJson.h"
#include "game/loadout/LoadoutRepair.h"

namespace loadout_fuzz {

inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "loadout reader check failed: %s\n", what);
  std::abort();
}

inline void CheckRepaired(const tarsk::kestrel::LoadoutData& data, const tarsk::kestrel::LoadoutRepair& repair) {
  const auto slots = static_cast<std::int32_t>(data.Slots.size());
  Require(slots == 0 ? data.selectedSlotIndex == -1 : (data.selectedSlotIndex >= 0 && data.selectedSlotIndex < slots),
          "the chosen slot is a real one");
  std::unordered_set<std::int32_t> vehicles, modules;
  for (const auto& slot : data.Slots) {
    Require(slot.selectedVehicleIndex >= -1 && slot.selectedVehicleIndex < repair.vehicleCount, "vehicle in range");
    if (slot.selectedVehicleIndex < 0) {
      Require(slot.selectedModules.empty(), "no modules without a vehicle");
      continue;
    }
    Require(!repair.exclusiveVehicles || vehicles.insert(slot.selectedVehicleIndex).second, "exclusive vehicle");
    Require(static_cast<std::int32_t>(slot.selectedModules.size()) == repair.mountCount(slot.selectedVehicleIndex),
            "one module entry per mount");
    for (std::int32_t m : slot.selectedModules) {
      Require(m >= -1 && m < repair.moduleCount, "module in range");
      Require(!repair.exclusiveModules || m < 0 || modules.insert(m).second, "exclusive module");
    }
  }
}

inline void CheckLoadoutReader(const std::uint8_t* bytes, std::size_t size) {
  using tarsk::kestrel::LoadoutData;
  using tarsk::kestrel::LoadoutJson;
  using tarsk::kestrel::LoadoutRepair;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const LoadoutJson::ReadResult read = LoadoutJson::Read(text);
  Require(read.data.has_value() != !read.error.empty(), "data or a reason, not both");
  if (!read.data) return;
  Require(size <= LoadoutJson::kMaxBytes, "nothing over the size limit is read");

  const LoadoutJson::ReadResult again = LoadoutJson::Read(LoadoutJson::Write(*read.data));
  Require(again.data.has_value() && *again.data == *read.data, "what is read writes out and reads back the same");

  for (int flags = 0; flags < 8; ++flags) {
    LoadoutRepair repair;
    repair.vehicleCount = 3;
    repair.moduleCount = 4;
    repair.mountCount = [](std::int32_t v) { return v + 1; };
    repair.exclusiveVehicles = (flags & 1) != 0;
    repair.exclusiveModules = (flags & 2) != 0;
    repair.loadSelectedSlot = (flags & 4) != 0;
    LoadoutData data = *read.data;
    repair.Apply(data);
    CheckRepaired(data, repair);
    LoadoutData twice = data;
    Require(!repair.Apply(twice) && twice == data, "mended data needs no more mending");
  }
}

}  // namespace loadout_fuzz

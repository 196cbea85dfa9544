#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/loadout/LoadoutData.h"

namespace tarsk::kestrel {

// The loadout file's text. Written compact, UTF-8 without a byte order mark, members in a
// fixed order: selectedSlotIndex, then Slots, each slot selectedVehicleIndex then
// selectedModules. The file can be edited by hand, so reading trusts nothing: the text must be
// small, plain JSON, an object with whole numbers that fit 32 bits where numbers go, and no
// deeper than the loadout's own shape. Unknown members are ignored; missing ones keep the
// records' initial values.
class LoadoutJson {
 public:
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  /// Containers inside the outermost object: the slot list, a slot, its module list.
  static constexpr int kMaxNesting = 3;

  struct ReadResult {
    std::optional<LoadoutData> data;  ///< none when the text is not a loadout
    std::string error;                ///< why not, for one log line
  };

  static std::string Write(const LoadoutData& data);
  static ReadResult Read(std::string_view text);
};

}  // namespace tarsk::kestrel

// libFuzzer entry for the loadout file reader; the mutation driver calls it the same way.
#include <cstddef>
#include <cstdint>

#include "fuzz/loadout/LoadoutReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loadout_fuzz::CheckLoadoutReader(data, size);
  return 0;
}

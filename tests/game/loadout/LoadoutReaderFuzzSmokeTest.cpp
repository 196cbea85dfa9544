#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/loadout/LoadoutReaderCheck.h"
#include "fuzz/loadout/Mutator.h"

namespace {

// A short seeded run of the loadout reader fuzz check (the long runs go through
// fuzz/loadout/run.sh). A broken rule stops the binary with the rule's name.
TEST(LoadoutReaderFuzz, SeededMutationsKeepEveryReaderRule) {
  const std::vector<std::string> seeds = {
      R"({"selectedSlotIndex":0,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[2,-1,0]},)"
      R"({"selectedVehicleIndex":-1,"selectedModules":[]}]})",
      R"({"selectedSlotIndex":2,"Slots":[{"selectedVehicleIndex":1,"selectedModules":[0,0]},)"
      R"({"selectedVehicleIndex":1,"selectedModules":[3,3,3,3]},{"selectedVehicleIndex":2,"selectedModules":[1,2,3]}]})",
      R"({"Slots":[{"selectedVehicleIndex":-5},{}],"extra":{"a":[1,{"b":2}]}})",
  };
  loadout_fuzz::Mutator mutator(20261224);
  int read = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string input = mutator.Mutate(seeds);
    loadout_fuzz::CheckLoadoutReader(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    read += tarsk::kestrel::LoadoutJson::Read(input).data ? 1 : 0;
  }
  EXPECT_GT(read, 100) << "the mutations should leave a fair share of files readable";
}

}  // namespace

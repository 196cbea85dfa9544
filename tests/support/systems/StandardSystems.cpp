// Kit, game, content and end-to-end tests run the game's whole list.
#include "kits/systems/StandardSystems.h"
#include "tests/support/TestSystems.h"

namespace testing_support {

void RegisterTestSystems(engine::Runtime& runtime) { kits::RegisterStandardSystems(runtime); }

}  // namespace testing_support

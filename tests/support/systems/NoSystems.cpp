// Core and store tests link no engine system.
#include "tests/support/TestSystems.h"

namespace testing_support {

void RegisterTestSystems(engine::Runtime&) {}

}  // namespace testing_support

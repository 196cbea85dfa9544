#pragma once

namespace engine {
class Runtime;
}

namespace testing_support {

// Registers the engine systems a test runtime runs: those of the layers the test binary links,
// in their written order (core-only binaries run none; a lookup of a missing one fails clearly).
// Each test binary links exactly one definition (tests/support/systems/).
void RegisterTestSystems(engine::Runtime& runtime);

}  // namespace testing_support

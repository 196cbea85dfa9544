#pragma once

namespace engine {
class Runtime;
}

namespace kits {

struct StandardSystemOptions {
  // Headless runs report what the UI shows as log lines.
  bool uiChangeLog = false;
};

// Registers every engine and kit system with a runtime, before its first frame, in the order
// they run within each frame phase. The app, the front ends, the benchmarks and the test context
// all start from this one list; nothing is made on first use.
void RegisterStandardSystems(engine::Runtime& runtime, const StandardSystemOptions& options = {});

}  // namespace kits

#include "app/Autoplay.h"

namespace app {

std::vector<std::string> AutoplayScriptNames() { return {"idle"}; }

std::vector<AutoplayStep> AutoplayScript(const std::string& name) {
  using K = AutoplayStep::Kind;
  if (name == "idle") {
    // Watches the build list start and quits: the smallest end-to-end run.
    return {{K::Say, "watching the first scene", 0.0}, {K::Wait, "", 2.0}, {K::Quit, "", 0.0}};
  }
  return {};
}

}  // namespace app

#pragma once
#include <string_view>

namespace tarsk::kestrel {

/// The game's action assets as shipped (content/settings/input-actions.json, compiled in at
/// build time so the controls never depend on a file beside the binary).
std::string_view ShippedInputActionsJson();

}  // namespace tarsk::kestrel

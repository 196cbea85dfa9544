#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file that replaces a built-in model, when an artist has put one in `folder` (the data
// folder's models/ subfolder): "<name>.glb", else "<name>.gltf". Nothing when neither is a
// plain file there, or when the name could lead out of the folder (it must be letters, digits,
// spaces, '_' or '-').
std::optional<std::string> ModelOverride(std::string_view name, const std::string& folder);

}  // namespace engine

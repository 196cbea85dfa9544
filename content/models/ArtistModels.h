#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace content {

// Artists' files standing in for the models built in code (the data folder's models/ subfolder,
// "<name>.glb" or "<name>.gltf"). A built model keeps its rig, its motions and the parts the
// game looks up by name; the file only has to name its nodes as the built-in parts are named.
// A file missing one of those names is refused, once, with a log line, and the built-in model
// stays, so an incomplete file cannot leave a form without its guns or joints.
class ArtistModels {
 public:
  // Where the files are looked for; empty (the default) turns the lookup off.
  static void UseFolder(const std::string& folder);

  // Replaces the parts of `root` just built in code (its children from `builtFrom` on) with the
  // file's for `name`, when there is a usable one: the rig's joints move to the file's nodes of
  // the same names, and the paint stays the file's own. `alsoNeeded` names parts the game finds
  // besides the joints.
  static bool Replace(std::string_view name, engine::SceneObject& root, std::size_t builtFrom,
                      const std::vector<std::string>& alsoNeeded = {});
};

}  // namespace content

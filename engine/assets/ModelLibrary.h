#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/GltfModel.h"

namespace engine {

class SceneObject;

// The artists' models that stand in for built-in ones, by name, from one folder (the data
// folder's models/ subfolder). Each file is read once, at its first use: later copies share
// its meshes, and a broken file is reported once.
class ModelLibrary {
 public:
  explicit ModelLibrary(std::string folder) : folder_(std::move(folder)) {}

  // The model standing in for `name` (see ModelOverride); nullptr when there is none or its
  // file cannot be loaded.
  std::shared_ptr<const GltfModel> Find(std::string_view name);

  // Builds the model for `name` into `holder` (ModelImport::BuildInto). False when there is
  // none, and then nothing is built, so the caller builds its own.
  bool BuildInto(std::string_view name, SceneObject& holder);

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::map<std::string, std::shared_ptr<const GltfModel>, std::less<>> loaded_;  // nullptr: none or broken
};

}  // namespace engine

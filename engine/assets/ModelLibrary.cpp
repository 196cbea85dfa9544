/*
 * Looks up a model file that replaces a built-in model, keeps the outcome by name and builds its
 * objects on request; a null or false result tells the caller to use the built-in.
 */
#include "engine/assets/ModelLibrary.h"

#include "engine/assets/ModelImport.h"
#include "engine/assets/ModelOverride.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const GltfModel> ModelLibrary::Find(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  std::shared_ptr<const GltfModel> model;
  if (const std::optional<std::string> file = ModelOverride(name, folder_)) {
    std::string error;
    if (std::optional<GltfModel> read = GltfModel::Load(*file, &error)) {
      model = std::make_shared<const GltfModel>(std::move(*read));
    } else {
      Log::Error(error + "; the built-in " + Log::Quoted(name) + " is used");
    }
  }
  // A null is stored too, so a missing or refused file is not searched for or logged again while
  // the entry stays.
  loaded_.emplace(std::string(name), model);
  return model;
}

bool ModelLibrary::BuildInto(std::string_view name, SceneObject& holder) {
  const std::shared_ptr<const GltfModel> model = Find(name);
  if (!model) return false;
  ModelImport::BuildInto(*model, holder);
  return true;
}

}  // namespace engine

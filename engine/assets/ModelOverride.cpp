/*
 * Turns a model name into the path of a matching file on disk, checking the name's characters
 * before any path is built from it.
 */
#include "engine/assets/ModelOverride.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

std::optional<std::string> ModelOverride(std::string_view name, const std::string& folder) {
  const bool plain = !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '_' || c == '-';
  });
  if (!plain || folder.empty()) return std::nullopt;
  for (const char* extension : {".glb", ".gltf"}) {
    const std::filesystem::path file = std::filesystem::path(folder) / (std::string(name) + extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  return std::nullopt;
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/TinyGltf.h"

namespace engine {

// The only way the glTF parser reaches files: plain files inside the model's own folder (a
// name in the file must not lead out of it, to an absolute path or to the working folder),
// each under a size cap, all of one model's files together under a budget.
class GltfFileAccess {
 public:
  GltfFileAccess(std::string folder, std::size_t maxFileBytes, std::size_t budgetBytes);

  // Reads a whole regular file of at most `maxBytes` bytes. On failure sets *error.
  static bool ReadCapped(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>* out,
                         std::string* error);

  // Callbacks for the parser; they point at this object, which must outlive the parse.
  tinygltf::FsCallbacks Callbacks();

  // Counts a file already read against the budget; false when it is used up.
  bool Spend(std::size_t bytes);

 private:
  bool Inside(const std::string& path) const;

  static bool FileExists(const std::string& path, void* self);
  static std::string ExpandFilePath(const std::string& path, void* self);
  static bool ReadWholeFile(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* self);
  static bool WriteWholeFile(std::string* error, const std::string& path, const std::vector<unsigned char>& contents,
                             void* self);

  std::string folder_;
  std::size_t maxFileBytes_;
  std::size_t budgetLeft_;
};

}  // namespace engine

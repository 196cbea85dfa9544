#include "engine/assets/GltfModel.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <exception>
#include <filesystem>

#include "engine/assets/GltfFileAccess.h"
#include "engine/assets/GltfModelBuilder.h"
#include "engine/assets/TinyGltf.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

// Pictures are not used: keep only their names and never decode their bytes (the parser
// hands this the bytes of a picture's buffer view without checking the view's range).
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

std::uint32_t ReadU32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The binary container's header and chunk table, checked before the parser sees them.
bool CheckBinaryLayout(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < 20) return Fail(error, "binary file too short for its header");
  if (ReadU32(bytes.data() + 4) != 2) return Fail(error, "binary file of an unknown version");
  if (ReadU32(bytes.data() + 8) != bytes.size()) return Fail(error, "binary file's length does not match its size");
  std::size_t at = 12;
  for (int chunk = 0; at < bytes.size(); ++chunk) {
    if (bytes.size() - at < 8) return Fail(error, "binary file's chunk table is cut short");
    const std::uint32_t length = ReadU32(bytes.data() + at);
    const std::uint32_t kind = ReadU32(bytes.data() + at + 4);
    if (chunk == 0 && kind != 0x4E4F534Au) return Fail(error, "binary file does not start with its JSON");
    if (length > bytes.size() - at - 8) return Fail(error, "binary file's chunk runs past its end");
    if (length % 4 != 0) return Fail(error, "binary file's chunk is not padded to 4 bytes");
    at += 8 + length;
  }
  return true;
}

// How deeply the text's arrays and objects nest. The parser reads free-form "extras" by
// recursion, so a file of a million '[' would overflow the stack inside it.
std::size_t JsonNesting(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// The text part of a file: all of a .gltf, the first chunk of a .glb (its layout checked).
std::string_view JsonText(std::span<const std::uint8_t> bytes, bool binary) {
  const auto* chars = reinterpret_cast<const char*>(bytes.data());
  return binary ? std::string_view(chars + 20, ReadU32(bytes.data() + 12)) : std::string_view(chars, bytes.size());
}

}  // namespace

std::optional<GltfModel> GltfModel::Load(const std::string& path, std::string* error, const GltfLimits& limits) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!GltfFileAccess::ReadCapped(path, limits.maxFileBytes, &bytes, &why)) {
    Fail(error, "cannot read model " + Log::Quoted(path, 200) + ": " + why);
    return std::nullopt;
  }
  const std::filesystem::path file(path);
  std::optional<GltfModel> model =
      LoadFromMemory(bytes, file.parent_path().string(), file.stem().string(), &why, limits);
  if (!model) Fail(error, "model " + Log::Quoted(path, 200) + " refused: " + why);
  return model;
}

std::optional<GltfModel> GltfModel::LoadFromMemory(std::span<const std::uint8_t> bytes, const std::string& folder,
                                                   std::string name, std::string* error, const GltfLimits& limits) {
  // The parser takes 32-bit sizes.
  if (bytes.size() > limits.maxFileBytes || bytes.size() > 0xFFFFFFF0u) {
    Fail(error, "file of " + std::to_string(bytes.size()) + " bytes is over the limit");
    return std::nullopt;
  }
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  if (binary && !CheckBinaryLayout(bytes, error)) return std::nullopt;
  if (JsonNesting(JsonText(bytes, binary)) > limits.maxJsonDepth) {
    Fail(error, "its text nests deeper than " + std::to_string(limits.maxJsonDepth) + " levels");
    return std::nullopt;
  }

  GltfFileAccess files(folder, limits.maxFileBytes, limits.maxTotalBytes);
  if (!files.Spend(bytes.size())) {
    Fail(error, "file is over the size limit");
    return std::nullopt;
  }
  tinygltf::Model parsed;
  std::string parseError;
  std::string parseWarning;
  bool parsedOk = false;
  try {
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(files.Callbacks());
    parser.SetImageLoader(&IgnoreImage, nullptr);
    const std::string base = folder.empty() ? std::string(".") : folder;
    const auto size = static_cast<unsigned int>(bytes.size());
    parsedOk = binary ? parser.LoadBinaryFromMemory(&parsed, &parseError, &parseWarning, bytes.data(), size, base)
                      : parser.LoadASCIIFromString(&parsed, &parseError, &parseWarning,
                                                   reinterpret_cast<const char*>(bytes.data()), size, base);
  } catch (const std::exception& e) {
    // The parser throws on a few malformed inputs (and may run out of memory on others).
    parseError = e.what();
    parsedOk = false;
  }
  if (!parsedOk) {
    while (!parseError.empty() && (parseError.back() == '\n' || parseError.back() == ' ')) parseError.pop_back();
    Fail(error, "not a valid glTF file: " + Log::Quoted(parseError.empty() ? "no reason given" : parseError, 200));
    return std::nullopt;
  }

  GltfModel model;
  model.name_ = std::move(name);
  GltfModelBuilder builder(parsed, limits);
  if (!builder.Build(&model, error)) return std::nullopt;
  if (builder.SkippedParts() > 0) {
    Log::Warning("model " + Log::Quoted(model.name_) + ": " + std::to_string(builder.SkippedParts()) +
                 " mesh parts skipped (only triangles are drawn)");
  }
  return model;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (top row first) as a PNG; the alpha channel is dropped so the image
// looks the same in every viewer. False when the file cannot be written.
class Screenshot {
 public:
  static bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine

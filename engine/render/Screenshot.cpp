/*
 * Packs RGBA pixels into tight three-byte rows and passes them to stb_image_write.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

namespace engine {

bool Screenshot::SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Widening before multiplying keeps the product out of int; a 2 by 2 image needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace engine

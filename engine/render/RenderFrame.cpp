/*
 * Packs normals, surface positions and colours into 32-bit words, first component in the lowest
 * bits, and unpacks colours again.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// -1 becomes -127, or 0x81 once masked; without the mask its sign bits would overwrite the
// neighbouring bytes.
std::uint32_t Signed8(float v) {
  const auto i = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f));
  return static_cast<std::uint32_t>(i) & 0xFFu;
}

std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::uint32_t RenderFrame::PackNormal(const Vector3& n) {
  return Signed8(n.x) | Signed8(n.y) << 8 | Signed8(n.z) << 16;
}

std::uint32_t RenderFrame::LitVertex::PackSurface(float x, float z) {
  // 1.5 is stored as 24 and -1.5 as 0xFFE8; the clamp holds values beyond about 2048 metres at the
  // end of the range instead of letting them wrap.
  auto sixteenths = [](float v) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::clamp(std::lround(v * 16.0f), -32767L, 32767L))));
  };
  return sixteenths(x) | sixteenths(z) << 16;
}

std::uint32_t RenderFrame::PackColour(const Vector4& c) {
  return Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16 | Byte(c.a) << 24;
}

Vector4 RenderFrame::UnpackColour(std::uint32_t c) {
  return Vector4(static_cast<float>(c & 0xFFu), static_cast<float>(c >> 8 & 0xFFu),
                 static_cast<float>(c >> 16 & 0xFFu), static_cast<float>(c >> 24 & 0xFFu)) /
         255.0f;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A triangle mesh given as data (built in code or read from a model file), drawn by a
// MeshRenderer in place of one of the built-in shapes. Shared and immutable once built, so
// many renderers can draw one mesh and the renderer can keep one GPU copy of it.
struct MeshData {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;          ///< one per position; empty: faces are shaded flat
  std::vector<std::uint32_t> indices;    ///< three per triangle, counter-clockwise seen from outside
  Vector3 lo{0.0f}, hi{0.0f};            ///< the local box around the positions

  // Sets lo and hi from the positions (both 0 when there are none).
  void ComputeBounds() {
    if (positions.empty()) {
      lo = hi = Vector3(0.0f);
      return;
    }
    lo = hi = positions.front();
    for (const Vector3& p : positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine

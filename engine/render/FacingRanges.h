#pragma once
#include "engine/render/RenderFrame.h"

namespace engine {

// Back-face culling on the CPU for static batches: the software rasteriser pays for every
// triangle it is given, culled or not, so only those facing the eye are sent. The closed
// triangles are sorted once into ranges by the way they face; each frame a range sure to face
// away is skipped whole, one sure to face the eye is taken whole, and only the rest are tested
// triangle by triangle against their stored planes.
class FacingRanges {
 public:
  // Reorders geometry's closed triangles by facing and fills its ranges.
  static void Sort(RenderFrame::StaticGeometry& geometry);
  // True when every triangle of the range faces away from (or edge-on to) the eye; with toward,
  // when every one faces the eye.
  static bool Faces(const RenderFrame::StaticGeometry::FacingRange& range, const Vector3& eye, bool toward);
  // Appends the closed triangles that face the eye; returns how many indices it added.
  static std::size_t AppendFacing(const RenderFrame::StaticGeometry& geometry, const Vector3& eye,
                                  std::vector<std::uint32_t>& out);
};

}  // namespace engine
